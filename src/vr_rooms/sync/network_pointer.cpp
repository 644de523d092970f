#include "vr_rooms/sync/network_pointer.h"

#include "engine/net/pose_sync.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/line_renderer.h"

using namespace Engine;

namespace VR::Networking {

void NetworkPointer::Initialize(Ref<Node> rayCastOrigin, Ref<Node> cursor) {
    // The real origin hangs deeper in the hand than its stand-in, which is a child of the hand's stand-in.
    Ref<Node> hand = rayCastOrigin;
    while (hand && hand->Parent() && hand->Parent() != &GetNode()) hand = hand->Parent();
    if (_setup.raycastOriginNetworkTransformChild)
        _setup.raycastOriginNetworkTransformChild->SetTarget(std::move(rayCastOrigin), hand);
    if (_setup.cursorNetworkTransformChild) _setup.cursorNetworkTransformChild->SetTarget(std::move(cursor));
}

void NetworkPointer::OnFirstFrame() {
    // The owner draws its own pointer.
    if (IsOwned()) return;
    const auto origin = [this] {
        const auto& sync = _setup.raycastOriginNetworkTransformChild;
        return sync ? sync->Target() : Ref<Node>();
    };
    Watch(*this, [this] { return Enabled(); })
        .Subscribe([origin](bool enabled) {
            if (const Ref<Node> node = origin()) node->SetActive(enabled);
        })
        .AddTo(Disposable());
    Watch(*this,
          [this] {
              const auto& sync = _setup.cursorNetworkTransformChild;
              return sync && sync->Target() ? sync->Target()->LocalPosition() : Vec3();
          })
        .Subscribe([this](Vec3 cursor) {
            if (_setup.lineRenderer) _setup.lineRenderer->SetPoint(1, cursor);
        })
        .AddTo(Disposable());
}

} // namespace VR::Networking
