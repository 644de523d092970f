/*
 * Represents one hand of a room's member through synced values, which Init fills from the
 * controller's key. On the first frame the node is named, machines that do not own it build a
 * model and hang it under its player, and the active state is applied. On the owner,
 * InitLocalPlayer makes a real controller and points the pose syncs at it.
 */
#include "vr_input/network/network_controller.h"

#include "engine/net/manager.h"
#include "engine/net/pose_sync.h"
#include "vr_input/controllers/controller_container.h"
#include "vr_input/network/network_player_handler.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;

using Presenters::NetworkPlayerHandler;

NetworkController& NetworkController::Init(const ControllerInfo& key, const NetworkPlayerHandler& playerHandler) {
    _controllerType.Set(key.controllerType);
    _handedness.Set(key.handedness);
    _controllerModel.Set(key.model);
    _playerHandlerNetworkId.Set(playerHandler.NetworkId());
    _active.Set(true);
    return *this;
}

void NetworkController::SetControllerActive(bool active) {
    if (IsServer()) _active.Set(active);
}

Ref<Node> NetworkController::PlayerObject() const {
    return Net::FindObject(_playerHandlerNetworkId.Value());
}

void NetworkController::InitLocalPlayer() {
    Node& controller = GetNode().Instantiate("Hand", InputSettings::Instance().ControllerTemplate());
    _controllerObject = controller;
    const Ref<ControllerContainer> container = controller.Get<ControllerContainer>();
    _setup.controllerContainer->SetReference(container);

    if (const Ref<Node> standIn = _setup.controllerNetworkTransform->Target()) standIn->Destroy();
    _setup.controllerNetworkTransform->SetTarget(controller);
    _setup.touchOriginNetworkTransform->SetTarget(container->TouchOrigin(), controller);
}

void NetworkController::OnFirstFrame() {
    GetNode().SetName(fmt::format("Player {0} {1}", _playerHandlerNetworkId.Value(), NameOf(Handedness())));
    if (!IsOwned()) InitNetworkPlayer();
    // Applied by hand once the model is in place, so a hand that starts inactive is hidden without
    // waiting for a change.
    OnActiveChanged(_active.Value());
}

void NetworkController::InitNetworkPlayer() {
    const InputSettings& settings = InputSettings::Instance();
    const ControllerModels model = settings.UseDefaultControllers() ? ControllerModels::Default : ControllerModel();
    // Without a template for this model and hand no model is built, but the node still joins its
    // player below.
    if (const Template& build = settings.ControllerModelContainer().GetControllerTemplate(model, Handedness()))
        _setup.model->Instantiate("Controller model", build);

    const Ref<Node> player = PlayerObject();
    if (const auto handler = player ? player->Get<NetworkPlayerHandler>() : nullptr) {
        GetNode().SetParent(handler->PlayerTransform(), Keep::LocalPose);
        GetNode().SetLocalPosition({}).SetLocalRotation({});
    }
}

// Others switch the whole node; the owner switches only the real controller, and nothing before
// InitLocalPlayer has made one.
void NetworkController::OnActiveChanged(bool active) {
    if (!IsOwned())
        GetNode().SetActive(active);
    else if (_controllerObject)
        _controllerObject->SetActive(active);
}
