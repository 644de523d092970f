#include "vr_rooms/sync/network_pointer.h"

#include "engine/net/pose_sync.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <vector>

using namespace Engine;

namespace VR::Networking {

NetworkPointer::NetworkPointer(Setup setup) : _setup(std::move(setup)) {
    const auto& sync = _setup.raycastOriginNetworkTransformChild;
    for (Ref<Node> node = sync && sync->Target() ? sync->Target()->Parent() : nullptr; node && node != &GetNode();
         node = node->Parent())
        ++_originDepth;
}

void NetworkPointer::Initialize(Ref<Node> rayCastOrigin, Ref<Node> cursor) {
    // The real origin may hang deeper than its stand-in: in a hand, under the hand's own nodes; in a player's rig,
    // under the camera, whose stand-in is the head. Its ancestors below this node, nearest first:
    std::vector<Ref<Node>> above;
    for (Ref<Node> node = rayCastOrigin ? rayCastOrigin->Parent() : nullptr; node && node != &GetNode();
         node = node->Parent())
        above.push_back(node);
    Ref<Node> space = GetNode();
    if (_originDepth > 0 && !above.empty())
        space = above[above.size() - std::min(above.size(), std::size_t(_originDepth))];
    if (_setup.raycastOriginNetworkTransformChild)
        _setup.raycastOriginNetworkTransformChild->SetTarget(std::move(rayCastOrigin), space);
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
