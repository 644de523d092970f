#pragma once

#include "engine/engine.h"
#include "engine/net/calls.h"
#include "vr_input/network/wire_forms.h"

class ControllerContainer;
namespace Engine::Net {
class PoseSync;
}

namespace Presenters {

class NetworkPresenter;
class PlayerHandler;

/// On a member's player object. For its owner it builds the real rig; on the others, stand-ins follow that rig's root
/// and head.
class NetworkPlayerHandler : public Net::Behaviour {
public:
    struct Setup {
        Ref<Net::PoseSync> playerNetworkTransform, cameraNetworkTransform;
        /// If given, follows the point before the head at which the mouse carries things.
        Ref<Net::PoseSync> carrierNetworkTransform;
        Ref<ControllerContainer> controllerContainer;
    };
    explicit NetworkPlayerHandler(Setup setup) : _setup(std::move(setup)) {}

    // The real rig and its handler; empty on the other members.
    const Ref<Node>& PlayerObject() const { return _playerObject; }
    const Ref<Presenters::PlayerHandler>& PlayerHandler() const { return _playerHandler; }
    // The rig's root and head, or their stand-ins.
    Ref<Node> PlayerTransform() const;
    Ref<Node> CameraTarget() const;

protected:
    virtual void InitLocalPlayer();
    virtual const Template& PlayerHandlerTemplate() const;

private:
    friend class NetworkPresenter;
    static constexpr std::string_view WireClass = "Presenters.NetworkPlayerHandler";

    void OnStartLocalPlayer() override { InitLocalPlayer(); }
    void OnFirstFrame() override;
    void InitController(const ControllerInfo& key, const Ref<Node>& hand);
    void SetControllerActive(const ControllerInfo& key, bool active);

    Setup _setup;
    Ref<Node> _playerObject;
    Ref<Presenters::PlayerHandler> _playerHandler;

    Net::Broadcast<ControllerInfo, Ref<Node>> _rpcInitController{
        *this, {WireClass, "RpcInitController"}, &NetworkPlayerHandler::InitController};
    Net::TargetedCall<ControllerInfo, bool> _targetSetControllerActive{
        *this, {WireClass, "TargetSetControllerActive"}, &NetworkPlayerHandler::SetControllerActive};
};

} // namespace Presenters
