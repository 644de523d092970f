/*
 * Binds the buttons, sticks and pads of the headset and console controllers, and two spoken words,
 * to actions such as undo, redo, flying, pointing and menus. Each device's setup turns its buttons
 * into event streams, filters undo and redo by permission, and hands the streams to shared binding
 * functions. The Touch and WMR setups first pick a hand by handedness, while both Move hands share
 * one common step. What is subscribed here directly goes into the controller's mapping disposable,
 * so it ends with that controller's mapping.
 */
#include "anatomy/commands/permissions.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "vr_input/devices/oculus_touch_controller.h"
#include "vr_input/devices/oculus_tracked_remote.h"
#include "vr_input/devices/pose_only_controllers.h"
#include "vr_input/devices/ps4_controllers.h"
#include "vr_input/devices/vive_controller.h"
#include "vr_input/devices/voice_controller.h"
#include "vr_input/devices/wmr_controller.h"
#include "vr_input/pointer/vr_raycast.h"
#include "vr_shell/actions/item_actions.h"
#include "vr_shell/actions/menu_actions.h"
#include "vr_shell/actions/widget_actions.h"
#include "vr_shell/mapping/mapping_neighbours.h"
#include "vr_shell/mapping/osmira_player_controller_mapping.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"

using namespace Engine;

namespace Presenters {
namespace {

using namespace Controllers;
using namespace PlayerHandlerExtensions;
using InputElements::Button;

// An element that a device lacks is silent.

Observable<> Clicks(const Button* button) {
    return button ? button->OnClick() : Observable<>();
}

Observable<> Presses(const Button* button) {
    return button ? button->OnButtonDown() : Observable<>();
}

// Fires while the button is still down, which lets one button carry two actions: on the DualShock
// a click of the left shoulder undoes, and a hold returns the moved items.
Observable<> Holds(const Button* button) {
    return button ? button->OnHoldStarted() : Observable<>();
}

/// On the devices whose undo the tutorial can switch off.
bool UndoRedoAllowed() {
    // Bound as a filter, so it is asked again at each click, and a change of the setting counts
    // without a new binding. The setting is read only once the permission is given.
    return Permissions::MayUndoAndRedo() && OsmiraSettings::InteractionSettings::Instance().UndoRedoEnabled();
}

// Two devices drive one menu cursor: each direction takes the pad's arm or a swipe of the right
// stick, and Primary takes the cross or a press of that stick. Without a stick, the pad and the
// face buttons still work.
HandMenuSelectionHandlerObservableCollection MenuCursorOf(const DualShockController& controller) {
    const auto* stick = controller.RightStick();
    // The arm comes as a pointer to a member function, so that it is called only if there is a
    // pad. The captures by reference hold because step is used up before the function returns.
    const auto step = [&](Button& (InputElements::DPad::*arm)(), Swipe swipe) {
        return Presses(controller.DPad() ? &(controller.DPad()->*arm)() : nullptr)
            .Merge(stick ? stick->OnSwipe().WhereIs(swipe) : Observable<>());
    };
    return {.Right = step(&InputElements::DPad::Right, Swipe::Right),
            .Left = step(&InputElements::DPad::Left, Swipe::Left),
            .Up = step(&InputElements::DPad::Up, Swipe::Up),
            .Down = step(&InputElements::DPad::Down, Swipe::Down),
            .Primary = Presses(controller.Cross()).Merge(Presses(stick ? stick->Press() : nullptr)),
            .Secondary = Presses(controller.Triangle()),
            .Tertiary = Presses(controller.Circle()),
            .Quarternary = Presses(controller.Square())};
}

} // namespace

void OsmiraPlayerControllerMapping::InitOculusTouchController(OculusTouchController& controller) {
    if (controller.Handedness() == ControllerHandedness::Right) InitRightHand(controller);
    if (controller.Handedness() == ControllerHandedness::Left) InitLeftHand(controller);

    // Only a controller that has an X button counts it; on the other hand the finger near the
    // trigger decides alone.
    const auto aiming = [&controller] {
        return controller.TriggerNearTouch().ButtonState() || (controller.X() && controller.X()->ButtonState());
    };
    Observable<bool> changes = controller.TriggerNearTouch().ButtonPressedProperty();
    // The merged value tells of one control only, so Select replaces it with the state of both. If
    // X is let go while the finger stays near the trigger, the event carries false but aiming()
    // gives true, and the ray stays on.
    if (controller.X()) changes = changes.Merge(controller.X()->ButtonPressedProperty()).Select(aiming);
    // The streams tell of changes, so the present state goes along for a controller that is
    // already aiming when it is bound.
    DefaultExtensions::InitRaycast(changes.WhereIs(true), changes.WhereIs(false), aiming(), RaycastOnlyOnTrigger(),
                                   controller);

    // A grip is a precondition here. The lambda below refers to the button itself and not to a
    // local, so it may run after this function has returned.
    const Button& grip = *controller.Grip();
    DefaultExtensions::Grab(
        grip.OnButtonDown(), grip.OnButtonUp(), [&grip] { return grip.ButtonState(); }, controller,
        InteractionPresenter(), GrabOptions(false));
}

void OsmiraPlayerControllerMapping::InitLeftHand(OculusTouchController& controller) {
    // X also counts as aiming in InitOculusTouchController, so holding it both casts the ray and
    // shows the pointer.
    PointWhileHeld(*controller.X(), controller);
}

void OsmiraPlayerControllerMapping::InitRightHand(OculusTouchController& controller) {
    // Filtered by the permission alone: the setting that UndoRedoAllowed also reads has no effect
    // on this device.
    BindRedo(Clicks(controller.A()).Where(&Permissions::MayUndoAndRedo), controller);
    BindUndo(Clicks(controller.B()).Where(&Permissions::MayUndoAndRedo), controller);
    ReturnAllMovedItems(Holds(controller.B()), controller);
    FlyPlayer(*controller.Thumbstick(), controller, FlightOf(controller, true));
}

void OsmiraPlayerControllerMapping::InitWmrController(WmrController& controller) {
    if (controller.Handedness() == ControllerHandedness::Right) InitRightHand(controller);
}

void OsmiraPlayerControllerMapping::InitRightHand(WmrController& controller) {
    if (controller.Thumbstick()) FlyPlayer(*controller.Thumbstick(), controller, FlightOf(controller, true));
    const auto* pad = controller.Touchpad();
    if (!pad) return;
    // Read at the moment of the click or hold. An x of -0.3 is left, while exactly 0 counts as
    // right.
    const auto onLeftHalf = [pad] { return pad->Value().Value().x < 0; };
    // A radial menu undoes and redoes on the same halves of the pad, and one click must not take two steps.
    if (!FindRadialMenu()) {
        // The two filters are exact opposites, so a click goes to undo or to redo, never to both.
        const Observable<> clicks = Clicks(pad->Press()).Where(&UndoRedoAllowed);
        BindUndo(clicks.Where(onLeftHalf), controller);
        BindRedo(clicks.Where(std::not_fn(onLeftHalf)), controller);
    }
    // Stands outside the branch above, so a hold on the left half works with a radial menu too.
    Holds(pad->Press())
        .Where(onLeftHalf)
        .Subscribe([this] {
            if (_anatomyPresenter) _anatomyPresenter->ReturnMovedItems();
        })
        .AddTo(controller.MappingDisposable());
}

void OsmiraPlayerControllerMapping::InitOculusTrackedRemote(OculusTrackedRemote& controller) {
    // Its back button is the only one that it has besides the trigger and the pad.
    ToggleMenu(controller.Back(), controller);
}

void OsmiraPlayerControllerMapping::InitLeftHand(MoveController& controller) {
    DefaultControllerMapping::InitLeftHand(controller);
    InitEitherHand(controller);
    ReturnAllMovedItems(Holds(controller.Cross()), controller);
}

void OsmiraPlayerControllerMapping::InitRightHand(MoveController& controller) {
    InitEitherHand(controller);
    BindRedo(Clicks(controller.Circle()).Where(&UndoRedoAllowed), controller);
    BindUndo(Clicks(controller.Cross()).Where(&UndoRedoAllowed), controller);
    // The left hand uses a hold of the same button for this. The null check is needed because the
    // stream is taken from the button directly and not through Holds or Clicks.
    if (controller.Cross()) ReturnAllMovedItems(controller.Cross()->OnDoubleClick(), controller);
}

void OsmiraPlayerControllerMapping::InitEitherHand(MoveController& controller) {
    // These bindings take the button by reference, so it must exist; Clicks below accepts null.
    if (controller.Move()) FlyPlayer(*controller.Move(), controller, FlightOf(controller));
    if (controller.Square()) ToggleMenu(*controller.Square(), controller);
    Clicks(controller.Triangle())
        .Subscribe([this] {
            if (_anatomyPresenter) _anatomyPresenter->ShowInfomonitor();
        })
        .AddTo(controller.MappingDisposable());
}

void OsmiraPlayerControllerMapping::InitDualShockController(DualShockController& controller) {
    DefaultControllerMapping::InitDualShockController(controller);
    if (const auto* trigger = controller.LeftTrigger()) {
        DefaultExtensions::InitRaycast(*trigger, RaycastOnlyOnTrigger(), controller);
        UiClick(*trigger, controller);
    }
    if (controller.Options()) ToggleMenu(*controller.Options(), controller);
    if (const auto* trigger = controller.RightTrigger())
        UiHoldWithPoint(trigger->OnHoldStarted(), trigger->OnMoveCompleted(), controller);

    Log::Info("Init DualShock Controller --> HandMenuHandler.ToggleHandMenu");
    // Runs during the setup itself and not on a button, unless the scene has a tutorial.
    if (!Find<ITutorialControls>()) ToggleMenuAt(controller);

    if (controller.LeftStick()) FlyPlayer(*controller.LeftStick(), controller, FlightOf(controller));
    // Scrolling starts with a hold of touch 0 but ends with the hold of the pad's touch as a
    // whole.
    if (const auto* pad = controller.Touchpad(); pad && pad->Touch())
        UiScroll(pad->TouchId(0).OnHoldStarted(), pad->Touch()->OnHoldCompleted(), pad->Value(), controller, false);
    BindUndo(Clicks(controller.LeftShoulder()).Where(&UndoRedoAllowed), controller);
    BindRedo(Clicks(controller.RightShoulder()).Where(&UndoRedoAllowed), controller);
    ReturnAllMovedItems(Holds(controller.LeftShoulder()), controller);
    InitHandMenuSelectionHandler(MenuCursorOf(controller), controller);
}

void OsmiraPlayerControllerMapping::InitViveController(ViveController& controller) {
    DefaultControllerMapping::InitViveController(controller);
    // It has no stick to turn the body with.
    if (const auto menu = HandMenuHandler::Instance(); menu && Permissions::AloneOrHost())
        menu->TogglePanel(MenuPanelType::Rotate, true);
}

void OsmiraPlayerControllerMapping::InitVoiceController(VoiceController& controller) {
    controller.OnSay("search").Subscribe([] { Log::Info("Search"); }).AddTo(controller.MappingDisposable());
    controller.OnSay("select").Subscribe([] { Log::Info("Select"); }).AddTo(controller.MappingDisposable());
}

} // namespace Presenters
