#pragma once

#include "engine/net/calls.h"
#include "engine/scene/node.h"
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
class NetworkPlayerHandler : public Engine::Net::Behaviour {
public:
    struct Setup {
        Engine::Ref<Engine::Net::PoseSync> playerNetworkTransform, cameraNetworkTransform;
        /// If given, follows the point before the head at which the mouse carries things.
        Engine::Ref<Engine::Net::PoseSync> carrierNetworkTransform;
        Engine::Ref<ControllerContainer> controllerContainer;
    };
    explicit NetworkPlayerHandler(Setup setup) : _setup(std::move(setup)) {}

    // The real rig and its handler; empty on the other members.
    const Engine::Ref<Engine::Node>& PlayerObject() const { return _playerObject; }
    const Engine::Ref<Presenters::PlayerHandler>& PlayerHandler() const { return _playerHandler; }
    // The rig's root and head, or their stand-ins.
    Engine::Ref<Engine::Node> PlayerTransform() const;
    Engine::Ref<Engine::Node> CameraTarget() const;

protected:
    virtual void InitLocalPlayer();
    virtual const Engine::Template& PlayerHandlerTemplate() const;

private:
    friend class NetworkPresenter;
    static constexpr std::string_view WireClass = "Presenters.NetworkPlayerHandler";

    void OnStartLocalPlayer() override { InitLocalPlayer(); }
    void OnFirstFrame() override;
    void InitController(const ControllerInfo& key, const Engine::Ref<Engine::Node>& hand);
    void SetControllerActive(const ControllerInfo& key, bool active);

    Setup _setup;
    Engine::Ref<Engine::Node> _playerObject;
    Engine::Ref<Presenters::PlayerHandler> _playerHandler;

    Engine::Net::Broadcast<ControllerInfo, Engine::Ref<Engine::Node>> _rpcInitController{
        *this, {WireClass, "RpcInitController"}, &NetworkPlayerHandler::InitController};
    Engine::Net::TargetedCall<ControllerInfo, bool> _targetSetControllerActive{
        *this, {WireClass, "TargetSetControllerActive"}, &NetworkPlayerHandler::SetControllerActive};
};

} // namespace Presenters
