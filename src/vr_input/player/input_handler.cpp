/*
 * Keeps the player's controllers and their sources, and takes hands through their life.
 * ControllerAcquired starts it: a known hand is switched on again, a new one is asked of the
 * server or built from the template, and InitInteraction turns the built node into a source with a
 * controller. CmdSetControllerActive switches hands, by a request in a room and otherwise by
 * calling ActivateController or DeactivateController at once. The gaze source gives way to an
 * active hand and comes back when no hand is enabled. These steps dereference the gaze source, so
 * it has to be added first.
 */
#include "vr_input/player/input_handler.h"

#include "engine/core/log.h"
#include "engine/physics/nav_agent.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/mapping/controller_mapping.h"
#include "vr_input/network/network_presenter.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/settings/character_settings.h"
#include "vr_input/settings/input_settings.h"
#include "vr_input/xr/xr_handler.h"

using namespace Engine;

using Controller = InteractiveObjectController;
using Presenters::LocalNetworkPresenter;
using XrHandlers::XrHandler;

InputHandler::InputHandler(IControllerMapping& inputMapping, Presenters::PlayerHandler& playerHandler,
                           InputSettings& inputSettings, Presenters::InteractionPresenter& interactionPresenter)
    : _inputMapping(inputMapping),
      _playerHandler(playerHandler),
      _inputSettings(inputSettings),
      _interactionPresenter(interactionPresenter),
      _defaultTool(inputMapping) {}

InputHandler::~InputHandler() {
    // Subscriptions end first, so that none calls into a disposed controller, and controllers go
    // before the sources they work with.
    _disposable.Dispose();
    _platformDisposable.Dispose();
    for (const auto& controller : _controllers) controller->Dispose();
    for (const auto& source : _sources) source->Dispose();
}

InteractiveObjectControllerSource& InputHandler::AddSource(Node& node, ControllerSourceType type) {
    // The node must already carry a ControllerContainer. Each source has its own allocation, so
    // the returned reference stays valid when the vector grows.
    InteractiveObjectControllerSource& source = *_sources.emplace_back(
        std::make_unique<InteractiveObjectControllerSource>(*node.Get<ControllerContainer>(), type));
    _inputMapping.InitSourceCallbacks(source);
    return source;
}

std::vector<Ref<Controller>> InputHandler::AvailableControllers() const {
    // A separate list, so a caller can loop over it while controllers are added to or removed from
    // the registry.
    std::vector<Ref<Controller>> controllers;
    for (const auto& controller : _controllers) controllers.emplace_back(*controller);
    return controllers;
}

Ref<Controller> InputHandler::GetController(const ControllerInfo& info) const {
    const auto found = std::ranges::find(_controllers, info, &Controller::ControllerInfo);
    return found == _controllers.end() ? nullptr : found->get();
}

// A hand that turned out to be of another kind stays registered, switched off, before the one that works it now,
// which is the one meant.

Ref<Controller> InputHandler::FirstIn(ControllerHandedness hand) const {
    Ref<Controller> first;
    for (const auto& controller : _controllers) {
        if (controller->Handedness() != hand) continue;
        if (controller->Enabled()) return controller.get();
        // Only a fallback: if the left hand has a disabled entry followed by an enabled one, the
        // second is returned, and if both are disabled, the first.
        if (!first) first = controller.get();
    }
    return first;
}

Ref<Controller> InputHandler::AnyHand() const {
    const auto enabled =
        std::ranges::find_if(_controllers, [](const auto& controller) { return controller->Enabled(); });
    if (enabled != _controllers.end()) return enabled->get();
    return _controllers.empty() ? nullptr : _controllers.front().get();
}

bool InputHandler::RefusesSecond(const ControllerInfo& info) const {
    if (!GetController(info)) return false;
    Log::Error("{} with handedness {} already exists.", NameOf(info.controllerType), NameOf(info.handedness));
    return true;
}

Ref<Controller> InputHandler::AddController(const ControllerInfo& info, InteractiveObjectControllerSource& source) {
    if (RefusesSecond(info)) return {};
    auto made =
        Controller::CreateController(info.controllerType, {source, info.handedness, _defaultTool, _inputSettings});
    if (!made) return {};
    // The controller is registered after both steps, so a lookup made during them does not find it
    // yet.
    made->InitRx();
    made->InitDefaultInteraction();
    return *_controllers.emplace_back(std::move(made));
}

// By value, so that the key survives even if the caller passed the info held by the controller
// that is erased.
void InputHandler::RemoveController(ControllerInfo info) {
    const Ref<Controller> controller = GetController(info);
    if (!controller) return;
    controller->Dispose();
    std::erase_if(_controllers, [&](const auto& owned) { return controller == owned.get(); });
}

bool InputHandler::OnlyGazeControllersActive() const {
    // True for an empty registry as well, and a hand that is registered but disabled does not
    // count.
    return std::ranges::all_of(_controllers, [](const auto& controller) {
        return !controller->Enabled() || controller->ControllerSourceType() == ControllerSourceType::Gaze;
    });
}

void InputHandler::ToggleGazeRaycast(bool value) {
    if (value || !OnlyGazeControllersActive()) Gaze().SetEnabled(value);
}

void InputHandler::ControllerAcquired(const ControllerInfo& info) {
    Gaze().SetEnabled(false);
    if (const Ref<Controller> known = GetController(info)) {
        // In a room the answer to an earlier loss may still be on its way, so ask in any case.
        if (!known->Source().Enabled() || LocalNetworkPresenter::Instance()) CmdSetControllerActive(info, true);
    } else if (const auto network = LocalNetworkPresenter::Instance()) {
        // True only for a new key. A hand that is found, lost and found again before the server
        // answers goes from true to false to true, and is requested once.
        const bool isNew = _spawning.insert_or_assign(info, true).second;
        if (isNew) network->CmdSpawnController(info);
    } else if (const Template& build = _inputSettings.ControllerTemplate()) {
        InitInteraction(_playerHandler.GetNode().Instantiate("Hand", build), info, _playerHandler.GetNode());
    }
}

void InputHandler::InitInteraction(Node& hand, const ControllerInfo& info, Node& parent) {
    // Taken out before the check for a second, so the request is closed even if the hand is
    // refused. Outside a room there is no entry, and the handle is empty.
    const auto request = _spawning.extract(info);
    if (RefusesSecond(info)) return;
    hand.SetName(std::string(NameOf(info.handedness))).SetParent(parent, Keep::LocalPose);
    InteractiveObjectControllerSource& source = AddSource(hand, ControllerSourceType::Controller);
    Gaze().SetRaycastEnabled(false);
    AddController(info, source);
    const Ref<XrHandler> xr = XrHandler::Instance();
    source.InitMovement(info.handedness == ControllerHandedness::Left ? xr->LeftHandMovement()
                                                                      : xr->RightHandMovement());
    // The hand was lost while the server was making it. This has to follow AddController, because
    // an unregistered controller is not switched.
    if (request && !request.mapped()) CmdSetControllerActive(info, false);
}

void InputHandler::CmdSetControllerActive(const ControllerInfo& info, bool active) {
    // A hand that is still awaited has no controller yet, so its latest state is noted here and
    // applied by InitInteraction when it arrives.
    if (const auto request = _spawning.find(info); request != _spawning.end()) request->second = active;
    const Ref<Controller> controller = GetController(info);
    if (!controller) return;
    if (const auto network = LocalNetworkPresenter::Instance())
        network->CmdSetControllerActive(controller->ControllerInfo(), *controller->Source().SceneObject(), active);
    else
        active ? ActivateController(info) : DeactivateController(info);
}

void InputHandler::ActivateController(const ControllerInfo& info) {
    const Ref<Controller> controller = GetController(info);
    if (!controller) return;
    InteractiveObjectControllerSource& source = controller->Source();
    // A controller that acts through the head has the gaze as its own source, so only a hand's
    // source displaces it.
    if (source.Type() == ControllerSourceType::Controller) Gaze().SetEnabled(false);
    source.SetEnabled(true);
    if (const Ref<Node> visible = source.Controller()) visible->SetActive(true);
    controller->SetEnabled(true);
}

void InputHandler::DeactivateController(const ControllerInfo& info) {
    const Ref<Controller> controller = GetController(info);
    if (!controller) return;
    // The item is let go while the controller and its source are still enabled.
    if (_interactionPresenter) controller->DropGrabbedTool(*_interactionPresenter);
    controller->SetEnabled(false);
    controller->Source().SetEnabled(false);
    if (const Ref<Node> visible = controller->Source().Controller()) visible->SetActive(false);
    // Checked after the controller is disabled, since only enabled ones count: if the left hand
    // goes while the right is on, the gaze stays off.
    if (OnlyGazeControllersActive()) Gaze().SetEnabled(true);
}

void InputHandler::DestroyController(ControllerInfo info) {
    const Ref<Controller> controller = GetController(info);
    if (!controller) return;
    if (_interactionPresenter) controller->DropGrabbedTool(*_interactionPresenter);
    // Fetched before RemoveController destroys the controller. The source itself belongs to
    // _sources and lives until it is erased below.
    InteractiveObjectControllerSource& source = controller->Source();
    RemoveController(info);
    // The head's source is the rig's own, and stays.
    if (source.Type() == ControllerSourceType::Gaze) return;

    // The node is kept in a Ref of its own, because the source that leads to it is gone by the
    // time it is destroyed.
    const Ref<Node> hand = source.SceneObject();
    source.Dispose();
    std::erase_if(_sources, [&](const auto& owned) { return owned.get() == &source; });
    if (const auto network = LocalNetworkPresenter::Instance(); hand)
        network ? network->CmdDespawnObject(*hand) : hand->Destroy();
    if (OnlyGazeControllersActive()) Gaze().SetEnabled(true);
}

void InputHandler::CmdDropAllItems() {
    if (!_interactionPresenter) return;
    for (const Ref<Controller>& controller : AvailableControllers())
        controller->CmdThrow(controller->GrabbedInteractiveObject().Value(), *_interactionPresenter);
}

void InputHandler::SetHeadRelativeTracking() {
    SetHeight(CharacterSettings::Instance().PlayerHeight());
}

void InputHandler::SetHeight(float offset) {
    // SetPlayerOffset hands the offset to the agent only if that is enabled, so this comes first.
    if (const Ref<NavAgent> agent = _playerHandler.Agent()) agent->SetEnabled(true);
    _playerHandler.SetPlayerOffset(offset);
}
