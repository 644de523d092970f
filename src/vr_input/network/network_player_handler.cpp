#include "vr_input/network/network_player_handler.h"

#include "engine/net/pose_sync.h"
#include "engine/render/camera.h"
#include "foundation/application/application_controller.h"
#include "vr_input/controllers/controller_container.h"
#include "vr_input/network/network_controller.h"
#include "vr_input/network/network_presenter.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;

namespace Presenters {

Ref<Node> NetworkPlayerHandler::PlayerTransform() const {
    return _setup.playerNetworkTransform->Target();
}

Ref<Node> NetworkPlayerHandler::CameraTarget() const {
    return _setup.cameraNetworkTransform->Target();
}

const Template& NetworkPlayerHandler::PlayerHandlerTemplate() const {
    return InputSettings::Instance().PlayerTemplate();
}

void NetworkPlayerHandler::OnFirstFrame() {
    GetNode().SetName(fmt::format("Player {0}", NetworkId()));
}

void NetworkPlayerHandler::InitLocalPlayer() {
    Node& rig = GetNode().Instantiate("Player", PlayerHandlerTemplate());
    _playerObject = rig;
    _playerHandler = rig.Get<Presenters::PlayerHandler>();
    _setup.controllerContainer->SetReference(rig.Get<ControllerContainer>());
    if (const auto application = ApplicationController::Instance())
        application->SetLocalNetworkPresenter(GetNode().Get<NetworkPresenter>());

    if (const Ref<Node> standIn = PlayerTransform()) standIn->Destroy();
    _setup.playerNetworkTransform->SetTarget(rig);
    _setup.cameraNetworkTransform->SetTarget(_playerHandler->PlayerCamera()->GetNode(), rig);
    // CameraTarget() already gives the rig's camera here, because the line above has replaced the
    // head's target.
    if (_setup.carrierNetworkTransform)
        _setup.carrierNetworkTransform->SetTarget(_setup.controllerContainer->TouchObject(), CameraTarget());
}

// The broadcast reaches members who don't own this player too; they leave at the check, as does an
// owner whose hand reference is empty or has no NetworkController.
void NetworkPlayerHandler::InitController(const ControllerInfo& key, const Ref<Node>& hand) {
    const Ref<NetworkController> controller = hand ? hand->Get<NetworkController>() : nullptr;
    if (!IsLocalPlayer() || !controller) return;
    controller->InitLocalPlayer();
    _playerHandler->InitController(key, *controller->ControllerObject(), *hand);
    hand->SetParent(PlayerTransform(), Keep::LocalPose);
}

void NetworkPlayerHandler::SetControllerActive(const ControllerInfo& key, bool active) {
    if (!IsLocalPlayer()) return;
    active ? _playerHandler->ActivateController(key) : _playerHandler->DeactivateController(key);
}

} // namespace Presenters
