/*
 * Reads the head, the hands and their controls from an OpenXR session. The constructor creates one
 * action per control, suggests where each sits on every known controller, attaches the set to the
 * session and creates the spaces to locate. Read is then called once a frame with the predicted
 * display time: it locates the head, synchronises the actions, and fills in connection, pose and
 * controls for each hand. The table in Profiles drives both the suggestions and the lookup of the
 * controller's kind.
 */
#include "engine/devices/backend/openxr_tracking.h"

#include "engine/devices/backend/openxr_system.h"

#include <algorithm>

namespace Engine::OpenXr {
namespace {

// In metres; used for the floor only when the runtime offers no stage space.
constexpr float SeatedOriginHeight = 1.6f;
/// Some runtimes drop a controller the moment that it is hidden, and the hand would let go of what it holds.
constexpr XrDuration DisconnectDelay = 2'000'000'000;

} // namespace

// clang-format off
enum class Tracking::Action {
    // Each of these needs a line in CreateActions: one that is bound in a profile or read without
    // it makes `_actions.at` throw.
    Aim, Trigger, TriggerTouch, Grip, Stick, StickPress, StickTouch, Primary, PrimaryTouch, Secondary, SecondaryTouch, Menu,
    Touchpad, TouchpadPress, TouchpadTouch, Back,
};
// clang-format on

/// The inputs of the left and the right controller; null where one has none.
struct Tracking::Binding {
    Action action;
    const char* left;
    // Left out, it repeats the left path, so {Trigger, "trigger/value"} binds both hands. A
    // control of the left hand alone needs an explicit nullptr, as with Touch's menu button.
    const char* right = left;
};

/// A kind of controller, and where its inputs are.
struct Tracking::Profile {
    const char* path;
    XrControllerKind kind;
    std::vector<Binding> bindings;
};

// The table is built on the first call and shared afterwards. Paths are relative to a hand's input
// path, which Suggest puts in front.
const std::vector<Tracking::Profile>& Tracking::Profiles() {
    using enum Action;
    using Kind = XrControllerKind;
    // An input need not have its action's type, because the runtime converts: a click bound to the
    // analogue Grip reads as 0 or 1, and the pad's force bound to TouchpadPress becomes pressed or
    // not.
    static const std::vector<Profile> profiles{
        {"/interaction_profiles/oculus/touch_controller",
         Kind::Touch,
         {{Aim, "aim/pose"},
          {Trigger, "trigger/value"},
          {TriggerTouch, "trigger/touch"},
          {Grip, "squeeze/value"},
          {Stick, "thumbstick"},
          {StickPress, "thumbstick/click"},
          {StickTouch, "thumbstick/touch"},
          {Primary, "x/click", "a/click"},
          {PrimaryTouch, "x/touch", "a/touch"},
          {Secondary, "y/click", "b/click"},
          {SecondaryTouch, "y/touch", "b/touch"},
          {Menu, "menu/click", nullptr}}},
        {"/interaction_profiles/khr/simple_controller",
         Kind::Simple,
         {{Aim, "aim/pose"}, {Trigger, "select/click"}, {Secondary, "menu/click"}}},
        {"/interaction_profiles/htc/vive_controller",
         Kind::Wand,
         {{Aim, "aim/pose"},
          {Trigger, "trigger/value"},
          {Grip, "squeeze/click"},
          {Menu, "menu/click"},
          {Touchpad, "trackpad"},
          {TouchpadPress, "trackpad/click"},
          {TouchpadTouch, "trackpad/touch"}}},
        // It has a stick and two buttons as Touch has, and a pad that gives way under the thumb rather than clicking.
        // It has no menu button: the left hand's upper button stands for it.
        {"/interaction_profiles/valve/index_controller",
         Kind::Index,
         {{Aim, "aim/pose"},
          {Trigger, "trigger/value"},
          {TriggerTouch, "trigger/touch"},
          {Grip, "squeeze/value"},
          {Stick, "thumbstick"},
          {StickPress, "thumbstick/click"},
          {StickTouch, "thumbstick/touch"},
          {Primary, "a/click"},
          {PrimaryTouch, "a/touch"},
          {Secondary, nullptr, "b/click"},
          {SecondaryTouch, nullptr, "b/touch"},
          {Menu, "b/click", nullptr},
          {Touchpad, "trackpad"},
          {TouchpadPress, "trackpad/force"},
          {TouchpadTouch, "trackpad/touch"}}},
        {"/interaction_profiles/microsoft/motion_controller",
         Kind::Motion,
         {{Aim, "aim/pose"},
          {Trigger, "trigger/value"},
          {Grip, "squeeze/click"},
          {Menu, "menu/click"},
          {Stick, "thumbstick"},
          {StickPress, "thumbstick/click"},
          {Touchpad, "trackpad"},
          {TouchpadPress, "trackpad/click"},
          {TouchpadTouch, "trackpad/touch"}}},
        {"/interaction_profiles/oculus/go_controller",
         Kind::Remote,
         {{Aim, "aim/pose"},
          {Trigger, "trigger/click"},
          {Back, "back/click"},
          {Touchpad, "trackpad"},
          {TouchpadPress, "trackpad/click"},
          {TouchpadTouch, "trackpad/touch"}}},
    };
    return profiles;
}

Tracking::Tracking(const System& system, XrSession session)
    : _system(system),
      _session(session),
      _handPaths{system.PathOf("/user/hand/left"), system.PathOf("/user/hand/right")} {
    // The order matters. Suggestions need the actions, and OpenXR refuses new suggestions once the
    // set is attached.
    CreateActions();
    for (const Profile& profile : Profiles()) {
        Suggest(profile.path, profile.bindings);
        // Paths are numbers within an instance, so the profile that the runtime reports later can
        // be looked up directly by its path.
        _kinds.emplace(system.PathOf(profile.path), profile.kind);
    }

    const XrSessionActionSetsAttachInfo attach{
        .type = XR_TYPE_SESSION_ACTION_SETS_ATTACH_INFO, .countActionSets = 1, .actionSets = &_actionSet};
    // A session accepts this once, so every action must be in the set by now.
    Check(xrAttachSessionActionSets(session, &attach), "attach the controls");
    CreateSpaces();
}

// Each action is created for both hands through its subaction paths, which lets StateOf ask about
// one hand at a time.
void Tracking::CreateActions() {
    const XrActionSetCreateInfo setInfo{
        .type = XR_TYPE_ACTION_SET_CREATE_INFO, .actionSetName = "hands", .localizedActionSetName = "Hands"};
    Check(xrCreateActionSet(_system.Instance(), &setInfo, &_actionSet), "create the controls");

    const auto create = [&](Action action, std::string_view name, std::string_view caption,
                            XrActionType type = XR_ACTION_TYPE_BOOLEAN_INPUT) {
        XrActionCreateInfo info{.type = XR_TYPE_ACTION_CREATE_INFO,
                                .actionType = type,
                                .countSubactionPaths = 2,
                                .subactionPaths = _handPaths.data()};
        // copy() writes no terminator. The structure starts zeroed and the last byte is left
        // alone, so the text always ends in a zero; a longer name would be cut.
        name.copy(info.actionName, sizeof info.actionName - 1);
        caption.copy(info.localizedActionName, sizeof info.localizedActionName - 1);
        Check(xrCreateAction(_actionSet, &info, &_actions[action]), "create a control");
    };
    using enum Action;
    // The first text is an identifier, which OpenXR limits to lower-case letters, digits and a few
    // signs; the second is for people to read in the runtime's settings.
    create(Aim, "aim", "Pointer", XR_ACTION_TYPE_POSE_INPUT);
    create(Trigger, "trigger", "Trigger", XR_ACTION_TYPE_FLOAT_INPUT);
    create(Grip, "grip", "Grip", XR_ACTION_TYPE_FLOAT_INPUT);
    create(Stick, "stick", "Stick", XR_ACTION_TYPE_VECTOR2F_INPUT);
    create(TriggerTouch, "trigger_touch", "Finger on the trigger");
    create(StickPress, "stick_press", "Stick press");
    create(StickTouch, "stick_touch", "Thumb on the stick");
    create(Primary, "primary", "Lower button");
    create(PrimaryTouch, "primary_touch", "Thumb on the lower button");
    create(Secondary, "secondary", "Upper button");
    create(SecondaryTouch, "secondary_touch", "Thumb on the upper button");
    create(Menu, "menu", "Menu");
    create(Touchpad, "touchpad", "Touchpad", XR_ACTION_TYPE_VECTOR2F_INPUT);
    create(TouchpadPress, "touchpad_press", "Touchpad press");
    create(TouchpadTouch, "touchpad_touch", "Thumb on the touchpad");
    create(Back, "back", "Back");
}

// Turns the table's short paths into full ones: "x/click" for the left hand becomes
// "/user/hand/left/input/x/click". A null side adds nothing. One path that the runtime rejects
// fails the call for the whole profile.
void Tracking::Suggest(const char* profile, const std::vector<Binding>& bindings) {
    std::vector<XrActionSuggestedBinding> suggested;
    for (const auto& [action, left, right] : bindings) {
        if (left)
            suggested.push_back({_actions.at(action), _system.PathOf(std::string("/user/hand/left/input/") + left)});
        if (right)
            suggested.push_back({_actions.at(action), _system.PathOf(std::string("/user/hand/right/input/") + right)});
    }
    const XrInteractionProfileSuggestedBinding info{.type = XR_TYPE_INTERACTION_PROFILE_SUGGESTED_BINDING,
                                                    .interactionProfile = _system.PathOf(profile),
                                                    .countSuggestedBindings = std::uint32_t(suggested.size()),
                                                    .suggestedBindings = suggested.data()};
    Check(xrSuggestInteractionProfileBindings(_system.Instance(), &info), "bind the controls");
}

// Creates the floor that everything is measured from, and the head and hand spaces that are
// located in it. The local space starts at head height, so its origin is moved 1.6 m down, and a
// head that has not moved reads y = 1.6.
void Tracking::CreateSpaces() {
    const auto offered = Enumerate<XrReferenceSpaceType>(
        "list its spaces", [&](auto... list) { return xrEnumerateReferenceSpaces(_session, list...); });
    // Without a play area the only origin is where the head started, so the floor has to be guessed.
    _floor = std::ranges::count(offered, XR_REFERENCE_SPACE_TYPE_STAGE)
                 ? ReferenceSpace(XR_REFERENCE_SPACE_TYPE_STAGE)
                 : ReferenceSpace(XR_REFERENCE_SPACE_TYPE_LOCAL, -SeatedOriginHeight);
    // The view space moves with the head, so locating it gives the head's pose.
    _head = ReferenceSpace(XR_REFERENCE_SPACE_TYPE_VIEW);
    // The index must agree with the value of Hand, which Read casts to reach these spaces; left
    // comes first, as in `_handPaths`.
    for (std::size_t hand = 0; hand < 2; ++hand) {
        const XrActionSpaceCreateInfo info{.type = XR_TYPE_ACTION_SPACE_CREATE_INFO,
                                           .action = _actions.at(Action::Aim),
                                           .subactionPath = _handPaths[hand],
                                           .poseInActionSpace = Identity};
        Check(xrCreateActionSpace(_session, &info, &_handSpaces[hand]), "track a hand");
    }
}

// `height` moves the new space's origin along the runtime's y axis, in metres; a negative value
// puts it below.
XrSpace Tracking::ReferenceSpace(XrReferenceSpaceType type, float height) {
    const XrReferenceSpaceCreateInfo info{.type = XR_TYPE_REFERENCE_SPACE_CREATE_INFO,
                                          .referenceSpaceType = type,
                                          .poseInReferenceSpace = {Identity.orientation, {0, height, 0}}};
    XrSpace space = XR_NULL_HANDLE;
    Check(xrCreateReferenceSpace(_session, &info, &space), "create a space");
    return space;
}

void Tracking::Read(XrTime time, XrState& state) {
    // The head comes first because LocateEyes relies on it, and it needs no synchronised actions.
    Locate(_head, time, state.head);

    const XrActiveActionSet active{_actionSet};
    const XrActionsSyncInfo sync{
        .type = XR_TYPE_ACTIONS_SYNC_INFO, .countActiveActionSets = 1, .activeActionSets = &active};
    // Without the focus the call still succeeds, but with XR_SESSION_NOT_FOCUSED, so Check lets it
    // pass and the comparison tells the two apart.
    const bool focused = Check(xrSyncActions(_session, &sync), "read the controls") == XR_SUCCESS;
    // While unfocused, the time last seen keeps moving with the clock, so time spent in the
    // runtime's own menu does not count towards a disconnection. The controls then read as
    // released.
    for (const Hand hand : {Hand::Left, Hand::Right}) {
        XrController& controller = state.Controller(hand);
        // Without the focus every action is inactive, which says nothing of the controller.
        if (focused)
            ReadConnection(hand, time, controller);
        else
            _lastSeen[std::size_t(hand)] = time;
        Locate(_handSpaces[std::size_t(hand)], time, controller.tracking);
        ReadControls(hand, controller);
    }
}

// One call fills both structures, since the velocity hangs on the location's `next`. `tracked`
// follows the orientation alone, so a controller that can only sense its rotation still counts as
// tracked.
void Tracking::Locate(XrSpace space, XrTime time, TrackedPose& tracked) const {
    XrSpaceVelocity velocity{XR_TYPE_SPACE_VELOCITY};
    XrSpaceLocation location{.type = XR_TYPE_SPACE_LOCATION, .next = &velocity};
    Check(xrLocateSpace(space, _floor, time, &location), "locate the user");

    const Pose pose = ToPose(location.pose);
    // Position and rotation are judged separately, and an invalid one keeps its last value, so a
    // hand stays where it was instead of jumping to the origin.
    if (location.locationFlags & XR_SPACE_LOCATION_POSITION_VALID_BIT) tracked.pose.position = pose.position;
    if (location.locationFlags & XR_SPACE_LOCATION_ORIENTATION_VALID_BIT) tracked.pose.rotation = pose.rotation;
    tracked.tracked = location.locationFlags & XR_SPACE_LOCATION_ORIENTATION_VALID_BIT;
    // An invalid velocity becomes zero, unlike the pose: an old one would suggest that the hand is
    // still moving.
    tracked.velocity =
        velocity.velocityFlags & XR_SPACE_VELOCITY_LINEAR_VALID_BIT ? ToVector(velocity.linearVelocity) : Vec3();
    tracked.angularVelocity = velocity.velocityFlags & XR_SPACE_VELOCITY_ANGULAR_VALID_BIT
                                  ? ToAngularVelocity(velocity.angularVelocity)
                                  : Vec3();
}

// Reads one action for one hand. `type` and `get` must belong to the same State, which is deduced
// from `get`. The values are those of the last xrSyncActions.
template <class State>
State Tracking::StateOf(Action action, Hand hand, XrStructureType type,
                        XrResult (*get)(XrSession, const XrActionStateGetInfo*, State*)) const {
    const XrActionStateGetInfo info{.type = XR_TYPE_ACTION_STATE_GET_INFO,
                                    .action = _actions.at(action),
                                    .subactionPath = _handPaths[std::size_t(hand)]};
    State state{type};
    Check(get(_session, &info, &state), "read a control");
    // An inactive action, such as one that this controller has no input for, yields a blank state:
    // released, zero and not active.
    return state.isActive ? state : State{type};
}

void Tracking::ReadConnection(Hand hand, XrTime time, XrController& controller) {
    XrTime& lastSeen = _lastSeen[std::size_t(hand)];
    // The aim pose is bound in every profile, so its being active shows that the hand has a
    // controller.
    if (!StateOf(Action::Aim, hand, XR_TYPE_ACTION_STATE_POSE, xrGetActionStatePose).isActive) {
        // Times are in nanoseconds. A controller last seen at 10 s is still connected at 11.5 s
        // and is given up at 12.1 s. Until then the old value stands.
        if (time - lastSeen > DisconnectDelay) controller.connected = false;
        return;
    }
    lastSeen = time;
    controller.connected = true;
    XrInteractionProfileState profile{XR_TYPE_INTERACTION_PROFILE_STATE};
    Check(xrGetCurrentInteractionProfile(_session, _handPaths[std::size_t(hand)], &profile), "name a controller");
    // A runtime may bind a profile that it was not asked for; it maps that onto the controls of one of these.
    const auto kind = _kinds.find(profile.interactionProfile);
    controller.kind = kind == _kinds.end() ? XrControllerKind::Touch : kind->second;
}

// Asks for every control whatever the controller's kind. What it lacks comes back blank from
// StateOf, so a simple controller has a stick at (0, 0) and no press on it.
void Tracking::ReadControls(Hand hand, XrController& controller) const {
    const auto on = [&](Action action) {
        return StateOf(action, hand, XR_TYPE_ACTION_STATE_BOOLEAN, xrGetActionStateBoolean).currentState != XR_FALSE;
    };
    const auto travel = [&](Action action) {
        return StateOf(action, hand, XR_TYPE_ACTION_STATE_FLOAT, xrGetActionStateFloat).currentState;
    };
    controller.SetTrigger(travel(Action::Trigger));
    controller.SetGrip(travel(Action::Grip));
    const auto vector = [&](Action action) {
        const auto state = StateOf(action, hand, XR_TYPE_ACTION_STATE_VECTOR2F, xrGetActionStateVector2f);
        return Vec2(state.currentState.x, state.currentState.y);
    };
    controller.stick = vector(Action::Stick);
    controller.touchpad = vector(Action::Touchpad);

    controller.pressed.Set(XrButton::Primary, on(Action::Primary));
    controller.pressed.Set(XrButton::Secondary, on(Action::Secondary));
    controller.pressed.Set(XrButton::Stick, on(Action::StickPress));
    controller.pressed.Set(XrButton::Menu, on(Action::Menu));
    controller.pressed.Set(XrButton::Touchpad, on(Action::TouchpadPress));
    controller.pressed.Set(XrButton::Back, on(Action::Back));
    // Some profiles bind no touch sensor on the trigger, so a trigger pulled at all counts as
    // touched. This must come after SetTrigger.
    controller.touched.Set(XrButton::Trigger, on(Action::TriggerTouch) || controller.trigger > 0);
    controller.touched.Set(XrButton::Primary, on(Action::PrimaryTouch));
    controller.touched.Set(XrButton::Secondary, on(Action::SecondaryTouch));
    controller.touched.Set(XrButton::Stick, on(Action::StickTouch));
    // A pressed pad counts as touched even if no touch is reported. It reads `pressed`, so it must
    // follow the lines that set it.
    controller.touched.Set(XrButton::Touchpad, on(Action::TouchpadTouch) || controller.pressed[XrButton::Touchpad]);
    controller.nearTouched = controller.touched; // OpenXR 1.0 has no proximity sensors.
}

} // namespace Engine::OpenXr
