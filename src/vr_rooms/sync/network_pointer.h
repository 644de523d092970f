#pragma once

#include "engine/net/calls.h"
#include "engine/net/synced.h"
#include "foundation/lifetime/disposable_network_behaviour.h"
#include "vr_shell/mapping/mapping_neighbours.h"

namespace Engine {
class LineRenderer;
namespace Net {
class PoseSync;
}
} // namespace Engine

namespace VR::Networking {

/// Shows the laser pointer of a member's hand, or of a desk's mouse, to the rest of the room: a line from the ray's
/// origin to its cursor, only while the owner's pointer is on. It sits on the networked hand, or for the ray from the
/// eye on the networked player. The owner's controller mapping hands it the real origin and cursor, whose poses the two
/// synchronisers carry; on every other member the template holds stand-ins for them, and the line.
class NetworkPointer final : public DisposableNetworkBehaviour, public Presenters::ISharedPointer {
public:
    struct Setup {
        Engine::Ref<Engine::Net::PoseSync> raycastOriginNetworkTransformChild;
        Engine::Ref<Engine::Net::PoseSync> cursorNetworkTransformChild;
        /// In the space of the stand-in origin, from it to the stand-in cursor.
        Engine::Ref<Engine::LineRenderer> lineRenderer;
    };
    explicit NetworkPointer(Setup setup);

    void Initialize(Engine::Ref<Engine::Node> rayCastOrigin, Engine::Ref<Engine::Node> cursor) override;
    /// Only the owner's is heard.
    void CmdSetEnabled(bool enabled) override { _cmdSetEnabled(enabled); }

    bool Enabled() const { return _enabled.Value(); }
    const Engine::Ref<Engine::Net::PoseSync>& RaycastOriginNetworkTransformChild() const {
        return _setup.raycastOriginNetworkTransformChild;
    }
    const Engine::Ref<Engine::Net::PoseSync>& CursorNetworkTransformChild() const {
        return _setup.cursorNetworkTransformChild;
    }

private:
    void OnFirstFrame() override;
    void OnSetEnabled(bool enabled) { _enabled.Set(enabled); }

    Setup _setup;
    /// How far below this node the stand-in origin's parent is: its counterpart on the owner, as far below, is the
    /// space in which the real origin's pose is taken.
    int _originDepth = 0;
    Engine::Net::Synced<bool> _enabled{*this, {}, false};
    Engine::Net::Command<bool> _cmdSetEnabled{
        *this, {"VR.Networking.NetworkPointer", "CmdSetEnabled"}, &NetworkPointer::OnSetEnabled};
};

} // namespace VR::Networking
