#pragma once

#include "engine/net/behaviour.h"
#include "engine/net/synced.h"
#include "engine/scene/node.h"
#include "vr_input/controllers/controller_info.h"

class ControllerContainer;
namespace Engine::Net {
class PoseSync;
}
namespace Presenters {
class NetworkPlayerHandler;
}

/// One hand of one member of a room. Its owner drives it with the real controller; the others see a model.
class NetworkController final : public Engine::Net::Behaviour {
public:
    struct Setup {
        Engine::Ref<Engine::Node> model; ///< Holds the model that the others see.
        Engine::Ref<ControllerContainer> controllerContainer;
        Engine::Ref<Engine::Net::PoseSync> controllerNetworkTransform, touchOriginNetworkTransform;
    };
    explicit NetworkController(Setup setup) : _setup(std::move(setup)) {}

    /// On the server, before the spawn.
    NetworkController& Init(const ControllerInfo& key, const Presenters::NetworkPlayerHandler& playerHandler);
    /// Takes effect on the server only.
    void SetControllerActive(bool active);
    /// On the owner: puts a real controller in place of the stand-in.
    void InitLocalPlayer();

    SupportedControllers ControllerType() const { return _controllerType.Value(); }
    ControllerHandedness Handedness() const { return _handedness.Value(); }
    ControllerModels ControllerModel() const { return _controllerModel.Value(); }
    /// The real controller; empty on the other members.
    const Engine::Ref<Engine::Node>& ControllerObject() const { return _controllerObject; }
    /// The owner's player object, if it is still in the room.
    Engine::Ref<Engine::Node> PlayerObject() const;
    /// Of the model that the others see; what the hand holds stays in view.
    void SetModelShown(bool shown) const {
        if (_setup.model) _setup.model->SetActive(shown);
    }

private:
    void OnFirstFrame() override;
    void InitNetworkPlayer();
    void OnActiveChanged(bool active);

    Setup _setup;
    Engine::Ref<Engine::Node> _controllerObject;

    Engine::Net::Synced<ControllerModels> _controllerModel{*this};
    Engine::Net::Synced<SupportedControllers> _controllerType{*this};
    Engine::Net::Synced<ControllerHandedness> _handedness{*this};
    Engine::Net::Synced<Engine::Net::ObjectId> _playerHandlerNetworkId{*this};
    Engine::Net::Synced<bool> _active{*this, [this](bool, bool active) { OnActiveChanged(active); }};
};
