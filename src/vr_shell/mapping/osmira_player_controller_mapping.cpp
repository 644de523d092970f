/*
 * Sets up what controllers of different devices have in common: touching, pointing, clicking,
 * grabbing, moving the player or the anatomy, and the menus. InitGenericController is the way in:
 * it binds touch, then the hand by its handedness, then the trigger and, in a development run, the
 * debug keys. InitTrigger remembers a canvas processor for its controller, and the right stick
 * asks for it later, so that scrolling a panel does not also move the player. Subscriptions made
 * here live in the controller's mapping disposable, and their lambdas hold references to the
 * controller and to this mapping, so both must outlast them.
 */
#include "vr_shell/mapping/osmira_player_controller_mapping.h"

#include "anatomy/commands/permissions.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "foundation/application/application_controller.h"
#include "vr_input/controllers/interactive_object_controller.h"
#include "vr_input/elements/input_rx.h"
#include "vr_input/ui_events/event_system_processor.h"
#include "vr_shell/actions/item_actions.h"
#include "vr_shell/actions/menu_actions.h"
#include "vr_shell/actions/widget_actions.h"
#include "vr_shell/mapping/mapping_neighbours.h"
#include "vr_shell/player/osmira_player_handler.h"
#include "vr_ui/menus/radial/radial_menu_controller.h"
#include "vr_ui/widgets/base/interactive_ui_menu_element.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters {
namespace {

using namespace PlayerHandlerExtensions;

constexpr Seconds MenuOpeningDelay = 1s;

/// In a development run, each switches the system whose number is one more than its index.
constexpr std::array KeyCodes{KeyCode::Keypad0, KeyCode::Keypad1, KeyCode::Keypad2,   KeyCode::Keypad3,
                              KeyCode::Keypad4, KeyCode::Keypad5, KeyCode::Keypad6,   KeyCode::Keypad7,
                              KeyCode::Keypad8, KeyCode::Keypad9, KeyCode::KeypadPlus};

// A menu element that requires the grip counts as touched only while the grip is held, so a
// controller without a grip cannot touch it. Anything else counts at once, and so does touching
// nothing.
bool TouchCounts(const InteractiveObjectController& controller) {
    const auto key = controller.TouchedInteractiveObjectValue().As<Views::UI::InteractiveUiMenuElement>();
    return !key || !key->RequiresGripOnTouch() || (controller.Grip() && controller.Grip()->ButtonState());
}

// Does nothing without a loaded model, for a guest in a room, or for a system of which the model
// has no state. Otherwise it asks for the opposite of the present state.
void ToggleSystem(const Ref<AnatomyPresenter>& anatomy, Database::SystemType system) {
    if (!anatomy || !anatomy->ModelLoaded() || !Permissions::AloneOrHost()) return;
    if (const auto* state = anatomy->GetSystemModel(system)) anatomy->CmdSetSystemActiveAsync(system, !state->Active);
}

} // namespace

// The anatomy presenter is looked up once, here. It may be empty, so whoever uses it directly must
// check it first.
OsmiraPlayerControllerMapping::OsmiraPlayerControllerMapping(OsmiraPlayerHandler& playerHandler,
                                                             ::InputSettings& inputSettings,
                                                             Presenters::InteractionPresenter& interactionPresenter,
                                                             std::shared_ptr<Material> pointerMaterial)
    : DefaultControllerMapping(playerHandler, inputSettings, interactionPresenter),
      _osmiraPlayerHandler(playerHandler),
      _anatomyPresenter(AnatomyPresenter::Instance()),
      _pointerMaterial(std::move(pointerMaterial)) {}

// Touch is bound before the early return, so a remote that only points still gets its touch
// callbacks. A controller that is neither right nor left skips both hand setups but keeps the
// menu, touch and trigger bindings.
void OsmiraPlayerControllerMapping::InitGenericController(InteractiveObjectController& controller) {
    DefaultExtensions::TouchCallbacks(controller.Source(), InteractionPresenter(), [&controller] {
        return TouchCounts(controller);
    }).AddTo(controller.MappingDisposable());
    // A tracked remote may be all that a headset has, so it is worked as a hand; the other remotes only point.
    if (IsRemote(controller) && controller.Type() != SupportedControllers::OculusTrackedRemote) return;

    if (controller.Handedness() == ControllerHandedness::Right) InitGenericRightHand(controller);
    if (controller.Handedness() == ControllerHandedness::Left) InitGenericLeftHand(controller);
    if (controller.Menu()) ToggleMenu(*controller.Menu(), controller);

    const ItemStream touched = controller.TouchedInteractiveObject().Select(
        [](const Ref<Views::ITouchable>& item) -> Ref<Views::IExistential> { return item; });
    SetHighlighted(touched, controller);
    SetHidden(touched, controller);

    if (controller.Trigger()) InitTrigger(*controller.Trigger(), controller);
    if (World::Current().IsDevelopment()) InitDevelopmentKeys(controller);
}

void OsmiraPlayerControllerMapping::InitTrigger(const InputElements::Trigger& trigger,
                                                InteractiveObjectController& controller) {
    // The Touch controller casts its ray by its own rule, from the finger near the trigger or the
    // X button, in InitOculusTouchController. Binding the trigger here as well would give one ray
    // two masters.
    if (controller.Type() != SupportedControllers::OculusTouchController)
        DefaultExtensions::InitRaycast(trigger, RaycastOnlyOnTrigger(), controller);
    UiHoldWithPoint(trigger.OnHoldStarted(), trigger.OnMoveCompleted(), controller);
    // The pointed object is read when the click comes, not when the binding is made. The same
    // stream serves hiding and highlighting.
    const ItemStream clicked = trigger.OnClick().Select(
        [&controller]() -> Ref<Views::IExistential> { return controller.PointedInteractiveObject().Value(); });
    SetHidden(clicked, controller);
    SetHighlighted(clicked, controller);
    UiClick(trigger, controller);
    UiTouchWithPoint(trigger.OnMoveStarted(), trigger.OnMoveCompleted(), controller);
    DefaultExtensions::Grab(trigger, controller, InteractionPresenter(), GrabOptions(true));
    // The map holds the processor weakly and does not keep it alive; ScrollsCanvas must lock it
    // before use. Setting up the same controller again replaces the entry.
    _eventSystemProcessors[&controller] = DefaultExtensions::PointAtCanvases(controller, PlayerHandler());
}

void OsmiraPlayerControllerMapping::InitDevelopmentKeys(InteractiveObjectController& controller) {
    const Subscription keys = InputRx::GetKeyDownAsObservable(KeyCode::F).Subscribe([this] {
        if (const auto counter = _osmiraPlayerHandler.FpsCounter()) counter->SetActive(!counter->IsActiveSelf());
    });
    // The number is taken when each lambda is made, not when its key is pressed: Keypad0 keeps
    // system 1, Keypad1 system 2, and KeypadPlus, the eleventh key, system 11.
    for (int number = 1; const KeyCode key : KeyCodes)
        keys.Add(InputRx::GetKeyDownAsObservable(key).Subscribe(
            [this, system = Database::SystemType(number++)] { ToggleSystem(_anatomyPresenter, system); }));
    // With the latest controller alone: bound twice, a key would switch its system on and off again.
    _debugDisposable = keys.AddTo(controller.MappingDisposable());
}

void OsmiraPlayerControllerMapping::InitGenericLeftHand(InteractiveObjectController& controller) {
    // The timer belongs to the controller's mapping, so a mapping disposed of within the delay
    // toggles no menu.
    Timer(MenuOpeningDelay)
        .Subscribe([&controller] { ToggleMenuAt(controller); })
        .AddTo(controller.MappingDisposable());
    if (controller.Touchpad()) FlyPlayer(*controller.Touchpad(), controller, FlightOf(controller));
    if (const auto* stick = controller.Thumbstick()) {
        // A hand that is lost keeps its last reading.
        const auto lost = Watch(controller, [&controller] { return controller.Enabled(); }).WhereIs(false);
        // So the movement ends at the loss of the hand too: a stick last read at 0.8 would report
        // no end of its own, and the container would go on moving.
        MoveContainer(stick->OnMoveStarted(), stick->OnMoveCompleted().Merge(lost), stick->Value(), _anatomyPresenter,
                      controller, false);
    }
}

void OsmiraPlayerControllerMapping::InitGenericRightHand(InteractiveObjectController& controller) {
    if (const auto* stick = controller.Thumbstick()) {
        DefaultExtensions::RotateCamera(stick->OnSwipe(), controller, PlayerHandler().GetNode(),
                                        PlayerHandler().PlayerCamera()->GetNode());
        // Both conditions are asked anew at each use. The processor cannot be captured here,
        // because InitGenericController calls InitTrigger, which stores it, only after this
        // method.
        MoveByPreference(*stick, controller, PlayerHandler(), [this, &controller, enabled = TeleportEnabled()] {
            return enabled() && !ScrollsCanvas(controller);
        });
        FlyPlayer(*stick, controller, FlightOf(controller));
    }
    if (const auto* pad = controller.Touchpad()) {
        if (const auto* touch = pad->Touch())
            UiScroll(touch->OnHoldStarted(), touch->OnHoldCompleted(), pad->Value(), controller, false);
        // Needs only the pad, so a pad without touch sensing still gets the radial menu.
        InitRadialMenu(*pad, controller);
    }
}

// Inactive nodes are searched too, since the menu may be switched off until InitRadialMenu
// activates its holder. The WMR setup also calls this, to learn whether the pad's clicks are
// already taken.
Ref<RadialMenu::RadialMenuController> OsmiraPlayerControllerMapping::FindRadialMenu() const {
    const Ref<Node> holder = PlayerHandler().RadialMenu();
    return holder ? holder->GetInChildren<RadialMenu::RadialMenuController>(Inactive::Include) : nullptr;
}

void OsmiraPlayerControllerMapping::InitRadialMenu(const InputElements::Touchpad& touchpad,
                                                   InteractiveObjectController& controller) {
    const auto radial = FindRadialMenu();
    if (!radial) return;
    // Cannot be empty here, as FindRadialMenu found the menu beneath it.
    const Ref<Node> holder = PlayerHandler().RadialMenu();
    // The parent is set first, because the rotation and position given below are local to it.
    holder->SetActive(true).SetParent(controller.Source().MenuPosition(), Keep::LocalPose);
    const float offset = controller.Type() == SupportedControllers::WmrController ? -0.01f : -0.008f;
    holder->SetLocalRotation({}).SetLocalPosition({0, 0, offset});
    // The tutorial is looked up once, but its answer is asked for each time the menu checks.
    // Without a tutorial the menu is enabled.
    radial->InitRadialMenu(touchpad, controller.MappingDisposable(), [tutorial = Find<ITutorialControls>()] {
        return !tutorial || tutorial->RadialMenuEnabled();
    });
}

// False if no processor was stored for the controller, if the stored one is gone, or if it has no
// scroll handler at present. The lookup uses find, so asking adds no entry.
bool OsmiraPlayerControllerMapping::ScrollsCanvas(const InteractiveObjectController& controller) const {
    const auto found = _eventSystemProcessors.find(&controller);
    const auto processor = found == _eventSystemProcessors.end() ? nullptr : found->second.lock();
    return processor && processor->ScrollHandler();
}

// Returned by value, so a caller may adjust its copy, as the middle mouse button does by setting
// pullTo. The condition also serves MouseIsOnSomethingToHold, which keeps grabbing and dragging
// the body apart.
DefaultExtensions::GrabOptions OsmiraPlayerControllerMapping::GrabOptions(bool accio) const {
    return {.accio = accio, .condition = DefaultGrabCondition(_anatomyPresenter), .selector = &SubpartSelector};
}

Flight OsmiraPlayerControllerMapping::FlightOf(const InteractiveObjectController& controller,
                                               bool withThumbstick) const {
    return {.player = PlayerHandler().GetNode(),
            .heading = controller.Source().Controller(),
            .withThumbstick = withThumbstick};
}

// Checks no permission itself: the caller must filter the event first. The function stack is
// fetched when the event comes, not when it is bound.
void OsmiraPlayerControllerMapping::BindUndo(const Observable<>& event, InteractiveObjectController& controller) {
    event.Subscribe([] { ApplicationController::Instance()->FunctionStack().Undo(true); })
        .AddTo(controller.MappingDisposable());
}

// As with BindUndo, the filter is the caller's task, and it may differ: the desk's redo key asks
// for InteractionAllowed, its undo key for MayUndoAndRedo.
void OsmiraPlayerControllerMapping::BindRedo(const Observable<>& event, InteractiveObjectController& controller) {
    event.Subscribe([] { ApplicationController::Instance()->FunctionStack().Redo(true); })
        .AddTo(controller.MappingDisposable());
}

} // namespace Presenters
