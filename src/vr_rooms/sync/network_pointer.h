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

/// Shows the laser pointer of a member's hand to the rest of the room: a line from the ray's origin to its cursor, only
/// while the owner's pointer is on. It sits on the networked hand. The owner's controller mapping hands it the real
/// origin and cursor, whose poses the two synchronisers carry; on every other member the hand's template holds
/// stand-ins for them, and the line.
class NetworkPointer final : public DisposableNetworkBehaviour, public Presenters::ISharedPointer {
public:
    struct Setup {
        Engine::Ref<Engine::Net::PoseSync> raycastOriginNetworkTransformChild;
        Engine::Ref<Engine::Net::PoseSync> cursorNetworkTransformChild;
        /// In the space of the stand-in origin, from it to the stand-in cursor.
        Engine::Ref<Engine::LineRenderer> lineRenderer;
    };
    explicit NetworkPointer(Setup setup) : _setup(std::move(setup)) {}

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
    Engine::Net::Synced<bool> _enabled{*this, {}, false};
    Engine::Net::Command<bool> _cmdSetEnabled{
        *this, {"VR.Networking.NetworkPointer", "CmdSetEnabled"}, &NetworkPointer::OnSetEnabled};
};

} // namespace VR::Networking
