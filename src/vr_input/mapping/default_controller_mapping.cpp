/*
 * Connects the inputs of each supported device to the shared bindings in DefaultExtensions. An
 * Init hook picks the buttons or sticks of one kind of controller and passes them on with the
 * player and the settings it needs. Work that depends on the hand goes through InitHand to virtual
 * overloads, which a derived mapping can replace one by one. Speeds and the teleport switch are
 * passed as functions, so a changed setting takes effect without binding again.
 */
#include "vr_input/mapping/default_controller_mapping.h"

#include "engine/render/camera.h"
#include "vr_input/devices/mouse_controller.h"
#include "vr_input/devices/oculus_touch_controller.h"
#include "vr_input/devices/pose_only_controllers.h"
#include "vr_input/devices/ps4_controllers.h"
#include "vr_input/devices/vive_controller.h"
#include "vr_input/devices/wmr_controller.h"
#include "vr_input/devices/xbox_controller.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/mapping/default_extensions.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/settings/character_settings.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;

using namespace Controllers;

namespace {

/// Degrees a second for each unit of the axis.
float LookSpeed() {
    // With a camera speed of 2, a full axis turns 72 degrees a second.
    return CharacterSettings::Instance().RotateCameraSpeed() * 36;
}

void Walk(const InputElements::Axis2D& axis, InteractiveObjectController& controller,
          Presenters::PlayerHandler& player) {
    // The player's node is what moves, but forward comes from the camera, so one walks the way one
    // looks. The axis is captured by reference and must live as long as the binding.
    DefaultExtensions::MovePlayer(
        axis.OnMoveStarted(), axis.OnMoveCompleted(), [&axis] { return axis.Value().Value(); },
        [] { return CharacterSettings::Instance().PlayerSpeed(); }, controller, player.GetNode(),
        player.PlayerCamera()->GetNode());
}

} // namespace

DefaultControllerMapping::DefaultControllerMapping(Presenters::PlayerHandler& playerHandler,
                                                   ::InputSettings& inputSettings,
                                                   Presenters::InteractionPresenter& interactionPresenter)
    : _playerHandler(playerHandler), _inputSettings(inputSettings), _interactionPresenter(interactionPresenter) {}

Presenters::InteractionPresenter& DefaultControllerMapping::InteractionPresenter() const {
    return *_interactionPresenter;
}

bool DefaultControllerMapping::RaycastOnlyOnTrigger() const {
    // Unlike the teleport switch, this is read once, when a trigger is bound; a later change
    // reaches a controller only when it is bound anew.
    return _inputSettings.RaycastOnlyOnTrigger();
}

std::function<bool()> DefaultControllerMapping::TeleportEnabled() const {
    // Captures the settings and not `this`, so the test may outlive the mapping, but not the
    // settings.
    return [&settings = _inputSettings] { return settings.TeleportEnabled(); };
}

bool DefaultControllerMapping::IsRemote(const InteractiveObjectController& controller) {
    const SupportedControllers type = controller.Type();
    return type == SupportedControllers::DaydreamController || type == SupportedControllers::GearVrController ||
           type == SupportedControllers::OculusTrackedRemote;
}

void DefaultControllerMapping::InitSourceCallbacks(InteractiveObjectControllerSource& source) {
    InitGaze(source);
    // The empty condition lets every touch count. A derived mapping that wants a condition can
    // override InitTouch and leave the gaze as it is.
    InitTouch(source, {});
}

void DefaultControllerMapping::InitGaze(InteractiveObjectControllerSource& source) {
    DefaultExtensions::GazeCallbacks(source, InteractionPresenter());
}

void DefaultControllerMapping::InitTouch(InteractiveObjectControllerSource& source, std::function<bool()> condition) {
    DefaultExtensions::TouchCallbacks(source, InteractionPresenter(), std::move(condition));
}

void DefaultControllerMapping::InitGenericController(InteractiveObjectController& controller) {
    // Leaves before the ray is set up as well, so a remote gets neither a hand hook nor a ray
    // here.
    if (IsRemote(controller)) return;
    if (controller.Handedness() == ControllerHandedness::Left) InitGenericLeftHand(controller);
    if (controller.Handedness() == ControllerHandedness::Right) InitGenericRightHand(controller);
    // Does not depend on the hand: a controller that is neither left nor right still gets its ray,
    // provided it has a trigger.
    if (controller.Trigger()) DefaultExtensions::InitRaycast(*controller.Trigger(), RaycastOnlyOnTrigger(), controller);
}

// The R key and the right button each get a binding of their own for the same turn. A mouse
// position has no natural zero, hence the final `true`: pressed at 0.2 and now at 0.5 on an axis,
// it counts as 0.3.
void DefaultControllerMapping::InitMouse(MouseController& controller) {
    // From the press: people move the mouse at once, and by the time of a hold most of the move is over.
    for (const InputElements::Button* look :
         {&DefaultExtensions::AsButton(KeyCode::R, controller), &controller.Right()})
        DefaultExtensions::RotateCamera(
            look->OnButtonDown(), look->OnButtonUp(), [&controller] { return controller.MousePosition().Value(); },
            &LookSpeed, controller, _playerHandler.PlayerCamera()->GetNode(), true);
    Walk(controller.KeyboardMove(), controller, _playerHandler);
}

void DefaultControllerMapping::InitXboxController(XboxController& controller) {
    Walk(controller.LeftStick(), controller, _playerHandler);
    // From the stick's centre: measured from its first reading, a stick that is flicked to its end would turn nothing.
    const InputElements::Thumbstick& stick = controller.RightStick();
    // The final `false` takes the stick's value as it stands: held at 0.5, it keeps turning at
    // half of LookSpeed.
    DefaultExtensions::RotateCamera(
        stick.OnMoveStarted(), stick.OnMoveCompleted(), [&stick] { return stick.Value().Value(); }, &LookSpeed,
        controller, _playerHandler.PlayerCamera()->GetNode(), false);
}

// The controller's type selects the overload at compile time, and virtual dispatch then finds the
// override. A controller of neither hand binds nothing. The template is defined in this source
// file, so calls to it belong here too.
template <class Controller>
void DefaultControllerMapping::InitHand(Controller& controller) {
    if (controller.Handedness() == ControllerHandedness::Left) InitLeftHand(controller);
    if (controller.Handedness() == ControllerHandedness::Right) InitRightHand(controller);
}

void DefaultControllerMapping::InitWmrController(WmrController& controller) {
    InitHand(controller);
    // Outside the hand hooks, so the stick of either hand teleports, even if a derived mapping
    // overrides those hooks.
    if (const auto* stick = controller.Thumbstick())
        DefaultExtensions::Teleport(*stick, controller, _playerHandler, TeleportEnabled());
}

void DefaultControllerMapping::InitViveController(ViveController& controller) {
    // Teleport comes from the left-hand hook alone; the right-hand one is empty unless overridden.
    InitHand(controller);
}

void DefaultControllerMapping::InitOculusTouchController(OculusTouchController& controller) {
    InitHand(controller);
    DefaultExtensions::Teleport(*controller.Thumbstick(), controller, _playerHandler, TeleportEnabled());
}

void DefaultControllerMapping::InitDualShockController(DualShockController& controller) {
    if (const auto* stick = controller.LeftStick())
        DefaultExtensions::Teleport(*stick, controller, _playerHandler, TeleportEnabled());
}

void DefaultControllerMapping::InitMoveController(MoveController& controller) {
    InitHand(controller);
}

void DefaultControllerMapping::InitLeftHand(ViveController& controller) {
    // The pad is tested before its press button, as either may be absent. This picks the button
    // form of Teleport, which aims while the pad is held down.
    if (const auto* pad = controller.Touchpad(); pad && pad->Press())
        DefaultExtensions::Teleport(*pad->Press(), controller, _playerHandler, TeleportEnabled());
}

void DefaultControllerMapping::InitLeftHand(MoveController& controller) {
    if (const auto* move = controller.Move())
        DefaultExtensions::Teleport(*move, controller, _playerHandler, TeleportEnabled());
}

void DefaultControllerMapping::InitRightHand(MoveController& controller) {
    // The class name turns off virtual dispatch. Without it, a derived mapping that overrides the
    // left hand would have its left-hand bindings put on the right controller too.
    DefaultControllerMapping::InitLeftHand(controller);
}
