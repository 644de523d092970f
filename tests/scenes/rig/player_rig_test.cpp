/*
 * Works the player's rig in the playground scene by writing the state of simulated devices and
 * looking at what the scene makes of it. A test changes the headset, hands, mouse or gamepad, runs
 * frames so that the rig reads them, and then checks the controllers, the grabbed things, the head
 * and the fade. Most tests begin with Start, which sets the headset before the scene loads; the
 * tests that go through a table of platforms restart the application for each row and set up the
 * state themselves.
 */
#include "engine/app/frame_rate.h"
#include "engine/devices/input.h"
#include "engine/devices/xr.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "scenes/playground_scene.h"
#include "support/application_test.h"
#include "support/picture_test.h"
#include "vr_input/devices/cardboard_controller.h"
#include "vr_input/devices/controller_helper.h"
#include "vr_input/devices/gaze_controller.h"
#include "vr_input/devices/gear_vr_controller.h"
#include "vr_input/devices/oculus_tracked_remote.h"
#include "vr_input/devices/open_vr_controller_container.h"
#include "vr_input/devices/voice_controller.h"
#include "vr_input/fade/quad_fader_behaviour.h"
#include "vr_input/interaction/grabable_interactive_item.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/pointer/vr_raycast.h"
#include "vr_input/settings/input_settings.h"
#include "vr_input/teleport/parabolic_pointer.h"
#include "vr_input/xr/xr_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using Type = SupportedControllers;
using XrHandlers::SupportedXrDevices;

/// The playground, worked through the device layer.
class Rig : public Testing::ApplicationTest {
protected:
    // The headset is set before the scene is loaded, so the rig finds it from its first frame. The
    // default state has no headset, which leaves the player with the mouse. The extra frames let
    // the controllers be made.
    void Start(XrState headset = {}) {
        xr = std::move(headset);
        world->RegisterScene("Playground", Scenes::BuildPlaygroundScene);
        Await(world->LoadScene("Playground"));
        RunFrames(3);
    }
    static Presenters::PlayerHandler& Player() { return *Find<Presenters::PlayerHandler>(); }
    static InputHandler& Inputs() { return *Player().InputHandler(); }
    static Node& Head() { return Player().PlayerCamera()->GetNode(); }
    static float Darkness() { return Find<Utilities::CameraFade::QuadFaderBehaviour>()->FadeAmount(); }
    // The name has to be that of an item in the loaded scene, since the result of the search is
    // used as it is.
    static Views::GrabableInteractiveItem& Item(std::string_view name) {
        const auto items = FindAll<Views::GrabableInteractiveItem>();
        return **std::ranges::find_if(items, [&](const auto& item) { return item->Name() == name; });
    }
    // Keeps the order of the rig's own list, which the tests compare too. Controllers that are
    // switched off are listed as well, so a type in here need not be in use.
    static std::vector<Type> Types() {
        std::vector<Type> types;
        for (const auto& controller : Inputs().AvailableControllers()) types.push_back(controller->Type());
        return types;
    }
    /// Puts the fingertip on a point, and closes the hand.
    void Grip(XrController& hand, Vec3 point) {
        // The fingertip is 5 cm in front of the hand's pose, so a point at z = 2 puts the hand at
        // 1.95. The new pose also resets the rotation, which keeps the finger pointing along z.
        // The frames before the grip let the touch register first, as the grip takes what is
        // touched.
        hand.tracking.pose = {point - Vec3(0, 0, 0.05f)};
        RunFrames(3);
        hand.SetGrip(1);
        RunFor(300ms);
    }

    Input& input = Service<Input>();
    // Refers to the live state, so an assignment to it is a change of device that the next frames
    // see. The tests that call Restart fetch the state again.
    XrState& xr = Service<Xr>().Edit();
};

TEST_F(Rig, TheThingUnderTheMouseLightsUp) {
    Start();
    auto& ball = Item("Ball");
    const auto color = [&] { return ball.MeshRenderer()->Properties().GetColor("_Color"); };
    // Projecting the ball's centre to the screen gives the mouse position whose ray goes through
    // it, wherever the camera stands.
    input.MoveMouse(Player().PlayerCamera()->WorldToScreenPoint(ball.GetNode().Position()));
    RunFor(400ms);
    EXPECT_EQ(color(), ball.HighlightColor());
    // The zero position is the corner of the screen, away from the ball. The color is compared
    // exactly, so the wait has to outlast the change back.
    input.MoveMouse({});
    RunFor(400ms);
    EXPECT_EQ(color(), ball.OriginalColor());
    // The mouse carries things in front of the camera, but touches nothing.
    EXPECT_FALSE(Inputs().Gaze().Touch() || Inputs().Gaze().TouchEnabled());
}

TEST_F(Rig, AGamepadJoinsTheMouseAndAHeadsetReplacesBoth) {
    Start();
    input.SetGamepadConnected(true);
    RunFrames();
    EXPECT_EQ(Types(), std::vector({Type::MouseController, Type::XboxController}));
    input.SetGamepadAxis(GamepadAxis::RightStickX, 1);
    RunFor(500ms);
    // Half a second at full stick turns the head by about 54 degrees, some 108 a second. The
    // margin allows for the turn being made in frame steps.
    EXPECT_NEAR(Head().EulerAngles().y, 54, 3);

    xr = XrState::Standing();
    RunFrames(4);
    EXPECT_EQ(Types(), std::vector(2, Type::OculusTouchController));
    EXPECT_EQ(XrHandlers::XrHandler::Instance()->ActivePlatform(), SupportedXrDevices::OculusQuest);
    EXPECT_NEAR(Head().Position().y, 1.6f, 1e-3);
    EXPECT_EQ(Service<FrameRate>().target, 90);
}

TEST_F(Rig, AHeadsetWhoseRuntimeIsLostHandsOverToTheMouseUntilItIsBack) {
    Start(XrState::Standing());
    const auto right = Inputs().RightHand();
    // Everything not named falls back to its default, so the hands are gone together with the
    // runtime.
    xr = {.lost = true};
    RunFrames(3);
    // The hands stay in the list, switched off, and the mouse is added after them.
    EXPECT_EQ(Types(), std::vector({Type::OculusTouchController, Type::OculusTouchController, Type::MouseController}));
    EXPECT_FALSE(right->Enabled());
    auto& ball = Item("Ball");
    input.MoveMouse(Player().PlayerCamera()->WorldToScreenPoint(ball.GetNode().Position()));
    RunFor(400ms);
    EXPECT_EQ(ball.MeshRenderer()->Properties().GetColor("_Color"), ball.HighlightColor());

    // The same name as before: the platform is set up again all the same.
    xr = XrState::Standing();
    RunFrames(4);
    EXPECT_EQ(Types(), std::vector(2, Type::OculusTouchController));
    // The very same controller returns, so whoever kept a reference to it can go on using it.
    EXPECT_EQ(Inputs().RightHand(), right);
    EXPECT_TRUE(right->Enabled());
    EXPECT_NEAR(Head().Position().y, 1.6f, 1e-3);
}

TEST_F(Rig, AHandThatIsLostAndFoundIsTheSameHand) {
    Start(XrState::Standing());
    const auto right = Inputs().RightHand();
    xr.left.tracking.pose.position.x = -0.3f; // Its ray passes the ball.
    // A point 0.2 to the side of the ball's centre, which is at (0, 1.4, 2).
    Grip(xr.right, {0.2f, 1.4f, 2});
    EXPECT_EQ(Item("Ball").GrabCount(), 1u);
    xr.right.connected = false;
    RunFrames(2);
    EXPECT_EQ(Item("Ball").GrabCount(), 0u);
    // The two counts are added so that a leftover of either kind fails. The left hand is still
    // connected, which is why its ray had to be moved off the ball.
    EXPECT_EQ(Item("Ball").TouchCount() + Item("Ball").GazeCount(), 0u);
    xr.right.connected = true;
    RunFrames(2);
    EXPECT_EQ(Inputs().RightHand(), right);
    EXPECT_TRUE(right->Enabled());
    // Inactive containers are counted too, so a second right hand made on reconnecting would show
    // up here.
    EXPECT_EQ(FindAll<ControllerContainer>(Inactive::Include).size(), 3u);
}

TEST_F(Rig, AThrownThingGlidesAndStops) {
    Start(XrState::Standing());
    Node& ball = Item("Ball").GetNode();
    Grip(xr.right, {0.2f, 1.4f, 2});
    xr.right.tracking.pose.position.y += 1;
    // The velocity is reported while the hand is still closed, because letting go hands it on to
    // the ball.
    xr.right.tracking.velocity = {0, 0, 3};
    RunFrames(2);
    xr.right.SetGrip(0);
    RunFor(2s);
    const Vec3 rest = ball.Position();
    EXPECT_GT(rest.z, 2.3f);
    RunFor(1s);
    // Compared exactly: the glide has to end, not just become too slow to notice.
    EXPECT_EQ(ball.Position(), rest);
}

TEST_F(Rig, AnEarlierGrabDoesNotActOnALaterOne) {
    Start(XrState::Standing());
    auto& ball = Item("Ball");
    // The right hand takes the ball and lets it go, then takes the box. Whatever the first grab
    // left listening to the ball would now act on a hand that holds something else.
    Grip(xr.right, {0.2f, 1.4f, 2});
    xr.right.SetGrip(0);
    RunFor(1s);
    Grip(xr.right, {-0.55f, 1.4f, 2});
    // The other hand pulls the ball in, and an undo takes it away again.
    xr.left.tracking.pose = {{0, 1.4f, 1}};
    RunFrames(2);
    xr.left.SetTrigger(1);
    RunFor(1s);
    EXPECT_EQ(Inputs().LeftHand()->GrabbedInteractiveObject().Value(), Ref(ball));
    // Takes the ball from the left hand at once. The right hand held it earlier, and has to keep
    // the box all the same.
    ball.OnReturn(0s);
    RunFrames(2);
    EXPECT_FALSE(Inputs().LeftHand()->GrabbedInteractiveObject().Value());
    EXPECT_EQ(Inputs().RightHand()->GrabbedInteractiveObject().Value(), Ref(Item("Box")));

    // A held thing that is destroyed is never let go by the hand, yet the hand must become free
    // and its ray come back.
    Item("Box").GetNode().Destroy();
    RunFrames(3);
    EXPECT_TRUE(Inputs().RightHand()->Source().RaycastEnabled());
}

TEST_F(Rig, TeleportLandsTheHeadOverTheMarkerBehindAFade) {
    Start(XrState::Standing());
    // The head stands away from the middle of the rig. If the rig were put on the marker instead
    // of the head, the head would land 0.5 and 0.3 off.
    xr.head.pose.position = {0.5f, 1.6f, -0.3f};
    xr.right.stick = {0, 1};
    RunFrames(3);
    const auto arc = Inputs().RightHand()->Source().ParabolicPointer();
    ASSERT_TRUE(arc->PointOnNavMesh());
    EXPECT_FALSE(Inputs().RightHand()->Source().RaycastEnabled());
    // Copied before the stick is let go, as that ends the arc and starts the jump.
    const Vec3 target = arc->SelectedPoint();
    EXPECT_GT(target.z, 3);

    xr.right.stick = {};
    // The view has to go fully dark, and is clear again within the next 200 ms.
    RunUntil([] { return Darkness() == 1; });
    RunFor(200ms);
    EXPECT_EQ(Darkness(), 0);
    EXPECT_LT(glm::distance(Head().Position(), target + Vec3(0, 1.6f, 0)), 1e-3);
    EXPECT_TRUE(Inputs().RightHand()->Source().RaycastEnabled());

    // With teleport off, the stick still turns, about the head.
    InputSettings::Instance().SetTeleportEnabled(false);
    // The stick is centered between the pushes, so that each counts as a new one. Pulling back
    // must not move the player, and the push to the right turns by a single step of 45 degrees
    // although it is held for 400 ms.
    for (const Vec2 stick : {Vec2(0, -1), {}, {1, 0}, {}}) {
        xr.right.stick = stick;
        RunFor(400ms);
    }
    EXPECT_NEAR(Head().EulerAngles().y, 45, 0.01);
    EXPECT_LT(glm::distance(Head().Position(), target + Vec3(0, 1.6f, 0)), 1e-3);
}

TEST_F(Rig, TeleportRefusesARamp) {
    Start(XrState::Standing());
    // Turned by -90 degrees about y, the left hand points along negative x, where the ramp is.
    xr.left.tracking.pose = {{0, 1.4f, 0}, Euler(0, -90, 0)};
    xr.left.stick = {0, 1};
    RunFrames(3);
    const auto arc = Inputs().LeftHand()->Source().ParabolicPointer();
    // The arc does end on the raised surface, so it is the slope that is refused and not a miss.
    // Letting go then leaves the rig at the origin.
    EXPECT_GT(arc->SelectedPoint().y, 0.2f);
    EXPECT_FALSE(arc->PointOnNavMesh());
    xr.left.stick = {};
    RunFor(500ms);
    EXPECT_LT(glm::length(Player().GetNode().Position()), 1e-3);
}

TEST_F(Rig, AHeadNearAWallDarkensTheView) {
    Start(XrState::Standing());
    // The fade deepens over a short stretch: clear at 2.8, half dark at 2.91 and black at 3.1. The
    // last step goes back to the middle of the room, where the view has to clear again.
    for (const auto& [x, darkness] : {std::pair(2.8f, 0.f), {2.91f, 0.5f}, {3.1f, 1.f}, {0.f, 0.f}}) {
        xr.head.pose.position.x = x;
        RunFrames(3);
        EXPECT_NEAR(Darkness(), darkness, 0.01f) << x;
    }
}

TEST_F(Rig, AToolTakesOverTheControllerUntilItIsDropped) {
    Start(XrState::Standing());
    Grip(xr.left, Item("Wand").GetNode().Position());
    const auto left = Inputs().LeftHand();
    ASSERT_TRUE(left->GrabbedTool());
    EXPECT_FALSE(left->Source().Raycast()->IsActiveAndEnabled());
    // Opening the hand does not drop a tool as it does other things. The trigger then works the
    // tool, here by starting its particles.
    xr.left.SetGrip(0);
    xr.left.SetTrigger(1);
    RunFrames(2);
    EXPECT_TRUE(Find<ParticleEffect>()->IsPlaying());

    xr.left.tracking.pose.position.y += 0.5f;
    // A full click of the menu button, down and up, is what drops the tool. The hand then gets
    // back its model and its touch.
    for (const bool pressed : {true, false}) {
        xr.left.pressed.Set(XrButton::Menu, pressed);
        RunFrames(2);
    }
    EXPECT_FALSE(left->GrabbedTool());
    EXPECT_EQ(Item("Wand").GrabCount(), 0u);
    EXPECT_TRUE(left->Source().Model()->IsActiveInHierarchy() && left->Source().TouchEnabled());
}

TEST_F(Rig, EachPlatformGetsItsControllers) {
    const std::pair<const char*, std::vector<Type>> cases[] = {
        {"oculus display", {Type::OculusTouchController, Type::OculusTouchController}},
        {"daydream", {Type::DaydreamController, Type::DaydreamController}},
        {"cardboard", {Type::CardboardController, Type::GazeController}},
        {"PlayStationVR", {}},
        {"WindowsMR", {Type::WmrController, Type::WmrController}},
        {"OpenVR Display", {Type::OpenVrController, Type::OpenVrController}},
        {"OpenVR_Vive", {Type::OpenVrController, Type::OpenVrController}},
        {"Hololens", {}},
    };
    for (const auto& [name, types] : cases) {
        Restart();
        // The name has to be in place before the scene loads, because the rig picks its platform
        // from it. An empty list means that the platform has no controllers of its own.
        XrState& state = Service<Xr>().Edit() = XrState::Standing();
        state.deviceName = name;
        world->RegisterScene("Playground", Scenes::BuildPlaygroundScene);
        Await(world->LoadScene("Playground"));
        RunFrames(3);
        EXPECT_EQ(Types(), types) << name;
    }
}

TEST_F(Rig, AHandThatTurnsOutToBeAWandIsWorkedAsOne) {
    Start(XrState::Standing());
    xr.right.kind = XrControllerKind::Wand;
    xr.right.touchpad = {0.5f, 0};
    RunFrames(3);
    // The wand is added beside the two touch controllers, which are kept. Of the two for the right
    // hand, just the one that fits the device has its source enabled.
    EXPECT_EQ(Types(), std::vector({Type::OculusTouchController, Type::OculusTouchController, Type::ViveController}));
    const auto wand = Inputs().GetController({Type::ViveController, ControllerHandedness::Right});
    const auto touch = Inputs().GetController({Type::OculusTouchController, ControllerHandedness::Right});
    ASSERT_TRUE(wand && wand->Touchpad() && wand->Menu());
    EXPECT_FALSE(wand->Thumbstick());
    EXPECT_EQ(wand->Touchpad()->Value().Value(), Vec2(0.5f, 0));
    EXPECT_TRUE(wand->Source().Enabled());
    EXPECT_FALSE(touch->Source().Enabled());

    xr.right.kind = XrControllerKind::Touch;
    RunFrames(3);
    EXPECT_TRUE(touch->Source().Enabled());
    EXPECT_FALSE(wand->Source().Enabled());
    // Changing back takes up the earlier controller again, so the list does not grow with every
    // change.
    EXPECT_EQ(Types().size(), 3u);
}

TEST_F(Rig, EveryKindOfControllerCanBeBoundOnce) {
    Start(XrState::Standing());
    for (int number = 0; number <= 15; ++number) {
        // Numbers 8 and 13 are valid but give an empty result, while 16 is beyond the last kind
        // and throws.
        const bool made = number != 8 && number != 13;
        EXPECT_EQ(bool(Inputs().AddController({Type(number)}, Inputs().Gaze())), made) << number;
    }
    RunFrames(2);
    EXPECT_THROW(Inputs().AddController({Type(16)}, Inputs().Gaze()), std::out_of_range);
    // The error has to be announced before the call that reports it. Type and handedness alone
    // make a controller the same one: asking for another model does not get a second left hand.
    Testing::ExpectError("OculusTouchController with handedness Left already exists.");
    EXPECT_FALSE(Inputs().AddController(
        {Type::OculusTouchController, ControllerHandedness::Left, ControllerModels::Vive}, Inputs().Gaze()));
}

TEST_F(Rig, EachKindOfHandIsWorkedAsItsClass) {
    Start(XrState::Standing());
    // Both inputs hold the same value, so whichever of them a class offers has something to
    // report.
    xr.right.touchpad = xr.right.stick = {0.5f, 0};
    using enum XrControllerKind;
    const std::tuple<XrControllerKind, Type, bool, bool> cases[] = {
        {Motion, Type::WmrController, true, true},
        {Remote, Type::OculusTrackedRemote, false, true},
        {Simple, Type::OculusTouchController, true, false},
        // Of the same class, and so made anew for what it has.
        {Index, Type::OculusTouchController, true, true},
        {Touch, Type::OculusTouchController, true, false},
    };
    // The hand is changed from one kind to the next without a restart, so the order of the rows
    // matters. Index follows Simple with the same type but has a touchpad, and Touch, last, must
    // be without it again.
    for (const auto& [kind, type, stick, touchpad] : cases) {
        xr.right.kind = kind;
        RunFrames(3);
        const auto hand = Inputs().GetController({type, ControllerHandedness::Right});
        ASSERT_TRUE(hand && hand->Source().Enabled()) << NameOf(type);
        ASSERT_TRUE(hand->Trigger()) << NameOf(type);
        EXPECT_EQ(bool(hand->Thumbstick()), stick) << NameOf(type);
        EXPECT_EQ(bool(hand->Touchpad()), touchpad) << NameOf(type);
        if (touchpad) EXPECT_EQ(hand->Touchpad()->Value().Value(), Vec2(0.5f, 0)) << NameOf(type);
    }
}

TEST_F(Rig, RemotesReportTheirTouchpadsAndTriggers) {
    Start({.deviceName = "Remote"});
    // This replaces the whole state, the name too, so the name is set once more. It matches no
    // platform, which leaves the choice to the direct call below.
    xr = XrState::Standing();
    xr.deviceName = "Remote";
    RunFrames(2);
    Inputs().InitPlatform(SupportedXrDevices::OculusAndroid);
    RunFrames(3);
    const auto headset = Inputs().GetController({Type::GearVrController}).As<Controllers::GearVrController>();
    // Listens before the input is given, since a swipe is reported as an event and could not be
    // read afterwards.
    Testing::Recorder swipes(headset->Swipe());
    xr.right.touched.Set(XrButton::Touchpad);
    xr.right.pressed.Set(XrButton::Trigger);
    RunFrames();
    EXPECT_TRUE(headset->Touchpad()->Touch()->ButtonState());
    EXPECT_EQ(Inputs().RightHand()->Trigger()->Value().Value(), 1);
    xr.right.pressed.Set(XrButton::DpadLeft);
    RunFrames();
    EXPECT_THAT(swipes.values, testing::ElementsAre(Swipe::Left));
    // The touchpad's touch bit is still set in the state, but a frame with a swipe does not count
    // as a touch.
    EXPECT_FALSE(headset->Touchpad()->Touch()->ButtonState());
    const auto remote = Inputs().RightHand().As<Controllers::OculusTrackedRemote>();
    xr.right.pressed.Set(XrButton::Back);
    RunFrames();
    // The back button of the right remote also reaches the headset's own controller, but not the
    // left remote.
    EXPECT_TRUE(remote->Back().ButtonState() && headset->Back().ButtonState());
    EXPECT_FALSE(Inputs().LeftHand().As<Controllers::OculusTrackedRemote>()->Back().ButtonState());

    xr.inputFocus = false;
    RunFrames();
    // The trigger is still pressed in the state. Without the input focus it has to read as let go.
    EXPECT_EQ(Inputs().RightHand()->Trigger()->Value().Value(), 0);
}

TEST_F(Rig, ALongGazeChoosesOnce) {
    Start({.deviceName = "cardboard", .active = true, .head = {.tracked = true}});
    const auto gaze = Inputs().GetController({Type::GazeController}).As<Controllers::GazeController>();
    Testing::Recorder chosen(gaze->OnLongGaze());
    // The ball is straight ahead, so the count starts by itself. Half a second brings it past 0.4
    // without a choice, and the next 2 s complete it once and do not repeat it, though the gaze
    // stays.
    RunFor(500ms);
    EXPECT_GT(gaze->Progress().Value(), 0.4f);
    EXPECT_TRUE(chosen.values.empty());
    RunFor(2s);
    EXPECT_THAT(chosen.values, testing::ElementsAre(Ref(Item("Ball"))));
    // A command is found inside a longer sentence, whatever the case of its letters.
    EXPECT_TRUE(Controllers::VoiceController::DetectCommand("Please UNDO that", "undo"));

    // Looking at nothing starts no count, and looking back starts it from the beginning.
    xr.head.pose.rotation = Euler(-60, 0, 0);
    RunFrames(2);
    EXPECT_EQ(gaze->Progress().Value(), 0);
    RunFor(2s);
    xr.head.pose.rotation = Euler(0, 0, 0);
    RunFor(500ms);
    // Had the count run on through the 2 s of looking away, it would be complete by now. Between
    // 0.4 and 0.9 it matches half a second from a fresh start.
    EXPECT_GT(gaze->Progress().Value(), 0.4f);
    EXPECT_LT(gaze->Progress().Value(), 0.9f);
    EXPECT_EQ(chosen.values.size(), 1u);
}

TEST_F(Rig, ACardboardTapsWithTheScreenAndLeavesByBack) {
    Start({.deviceName = "cardboard", .active = true, .head = {.tracked = true}});
    // The headset reports no position here, so the eye height of 1.5 comes from the rig.
    EXPECT_NEAR(Head().Position().y, 1.5f, 1e-3);
    const auto phone = Inputs().GetController({Type::CardboardController}).As<Controllers::CardboardController>();
    input.MoveMouse(Vec2(input.ScreenSize()) * Vec2(0.25f, 0.5f));
    input.Press(KeyCode::MouseLeft);
    RunFrames(2);
    EXPECT_TRUE(phone->Touch().ButtonState());
    // A press at a quarter of the width and half the height reads as (0.5, 1), twice the fraction
    // of the screen on both axes.
    EXPECT_EQ(phone->TouchpadPosition().Value(), Vec2(0.5f, 1));
    input.Press(KeyCode::Escape);
    RunFrames();
    EXPECT_TRUE(world->QuitRequested());
}

TEST_F(Rig, DaydreamHandsFloatAtEyeHeightAndOnlyPoint) {
    XrState phone = XrState::Standing();
    phone.deviceName = "daydream";
    // The poses are relative to a head at zero, which the rig lifts to 1.5. The right hand at -0.1
    // thus ends up at 1.4, the height of the ball, and its ray runs straight into it. The left
    // hand is 0.3 to the side, so its ray passes.
    phone.head.pose.position = {};
    phone.left.tracking.pose = {{-0.3f, -0.1f, 0.4f}};
    phone.right.tracking.pose = {{0, -0.1f, 0.4f}};
    Start(std::move(phone));
    ASSERT_EQ(Types(), std::vector(2, Type::DaydreamController));
    EXPECT_NEAR(Head().Position().y, 1.5f, 1e-3);
    EXPECT_FALSE(Inputs().Gaze().Enabled());

    // The right hand's ray lights up the ball, but the remote has no trigger to take it with.
    auto& ball = Item("Ball");
    RunFor(400ms);
    EXPECT_EQ(ball.GazeCount(), 1u);
    EXPECT_FALSE(Inputs().RightHand()->Trigger());
    xr.right.SetTrigger(1);
    RunFor(1500ms);
    EXPECT_EQ(ball.GrabCount(), 0u);
    EXPECT_LT(glm::distance(ball.GetNode().Position(), Vec3(0, 1.4f, 2)), 1e-4);

    xr.left.connected = xr.right.connected = false;
    // With both remotes gone, the gaze has taken over after 1.1 s. Losing them does not leave the
    // application; the back key does.
    RunFor(1100ms);
    EXPECT_TRUE(Inputs().Gaze().Enabled());
    EXPECT_FALSE(world->QuitRequested());
    input.Press(KeyCode::Escape);
    RunFrames();
    EXPECT_TRUE(world->QuitRequested());
}

TEST_F(Rig, PlatformsThatNoDeviceNamesTakeTheirHandsFromTracking) {
    // Detection yields none of these, so a headset of no known name stands in, and the platform is set up directly.
    using enum SupportedXrDevices;
    const Type Wmr = Type::WmrController, OpenVr = Type::OpenVrController, Remote = Type::OculusTrackedRemote;
    const std::tuple<SupportedXrDevices, std::vector<Type>, float> cases[] = {
        {WindowsMR, {Wmr, Wmr}, 0},
        {OculusGo, {Remote, Remote}, 0},
        {OculusAndroid, {Type::GearVrController, Remote, Remote}, 0},
        {OpenVR, {OpenVr, OpenVr}, 0},
        {OpenVR_WMR, {OpenVr, OpenVr}, 0},
        {OpenVR_Oculus, {OpenVr, OpenVr}, 0},
        {OpenVR_Vive, {OpenVr, OpenVr}, 0},
        {Hololens, {}, 0},
        {PlayStationVR, {}, 1.5f},
    };
    for (const auto& [platform, types, height] : cases) {
        const auto name = fmt::format("platform {}", int(platform));
        Restart();
        XrState& state = Service<Xr>().Edit() = XrState::Standing();
        state.deviceName = "Unknown";
        // The right hand is missing until the platform is set up, so the test also covers a hand
        // that is first made later.
        state.right.connected = false;
        world->RegisterScene("Playground", Scenes::BuildPlaygroundScene);
        Await(world->LoadScene("Playground"));
        RunFrames(3);
        ASSERT_TRUE(Types().empty()) << name;
        Inputs().InitPlatform(platform);
        // The right hand is made when it turns up, and follows it.
        state.right.connected = true;
        state.right.tracking.pose = {{0.3f, 1.2f, 0.5f}, Euler(0, 20, 0)};
        RunFrames(3);
        EXPECT_EQ(Types(), types) << name;
        // The rig itself is raised only for the platform given 1.5 in the table. For the others it
        // stays on the floor, and the height comes from tracking.
        EXPECT_NEAR(Player().GetNode().Position().y, height, 1e-3) << name;
        // A platform without hands leaves the player with the gaze, which is otherwise switched
        // off.
        if (const auto right = Inputs().RightHand()) {
            EXPECT_LT(glm::distance(right->Source().SceneObject()->Position(), Vec3(0.3f, 1.2f, 0.5f)), 1e-3) << name;
            EXPECT_TRUE(right->Enabled() && !Inputs().Gaze().Enabled()) << name;
        } else {
            EXPECT_TRUE(Inputs().Gaze().Enabled()) << name;
        }
    }
}

TEST_F(Rig, WithoutALineTheArcIsDrawnAsARibbon) {
    Start(XrState::Standing());
    xr.right.tracking.pose.rotation = Euler(-20, 0, 0);
    // The empty settings give the pointer no line to draw with, so it has to build a mesh of its
    // own.
    auto& arc = Inputs().RightHand()->Source().Controller()->AddChild("Ribbon arc").Add<Teleport::ParabolicPointer>({});
    RunFrames();
    // The ribbon is inactive until the arc is cast, so inactive nodes have to be searched too.
    const auto ribbons = FindAll<MeshRenderer>(Inactive::Include);
    const auto found = std::ranges::find(ribbons, "Parabolic Pointer",
                                         [](const auto& renderer) { return renderer->GetNode().Name(); });
    ASSERT_NE(found, ribbons.end());
    Node& ribbon = (*found)->GetNode();
    EXPECT_FALSE(ribbon.IsActiveSelf());

    const Image before = Testing::Picture(320, 180);
    arc.StartCastingParabolicCurve();
    RunFrames(2);
    ASSERT_TRUE(ribbon.IsActiveSelf() && arc.PointOnNavMesh());
    const MeshData& mesh = (*found)->GetMesh()->Data();
    const auto& points = arc.ParabolaPoints();
    ASSERT_EQ(mesh.positions.size(), 2 * points.size());
    // Each point of the arc has two vertices, one on either edge: point i lies midway between
    // vertices 2i and 2i + 1. Checking the first and the last pair shows that the ribbon spans the
    // whole arc.
    for (const std::size_t end : {std::size_t(0), points.size() - 1})
        EXPECT_LT(glm::distance((mesh.positions[2 * end] + mesh.positions[2 * end + 1]) / 2.f, points[end]), 1e-4);
    EXPECT_EQ(points.back(), arc.SelectedPoint());

    // It is drawn where its middle falls on the screen.
    const Image after = Testing::Picture(320, 180);
    const View view = Camera::Main()->ViewFor({after.width, after.height});
    const Vec3 middle = points[points.size() / 2];
    // The point is moved and turned into the eye's space, then projected. Dividing by w gives -1
    // to 1, which is scaled to pixels: (0, 0) becomes (160, 90) in a picture of 320 by 180.
    const Vec4 clip = view.projection * Vec4(glm::inverse(view.eye.rotation) * (middle - view.eye.position), 1);
    const glm::ivec2 pixel((Vec2(clip) / clip.w + 1.f) / 2.f * Vec2(view.size));
    bool drawn = false;
    // The ribbon is thin and the pixel is rounded down, so a change within two pixels of it
    // counts.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            drawn |= after.At(pixel.x + dx, pixel.y + dy) != before.At(pixel.x + dx, pixel.y + dy);
    EXPECT_TRUE(drawn);

    arc.StopCastingParabolicCurve();
    RunFrames();
    EXPECT_FALSE(ribbon.IsActiveSelf());
}

TEST_F(Rig, ControllerModelsAreChosenByHeadsetOrModelAndTheirPartsByName) {
    Start();
    // Stands in for a model: it does nothing but name the node, so the name tells which model was
    // chosen.
    const auto named = [](std::string name) { return [name](Node& node) { node.SetName(name); }; };
    using enum HeadsetKind;
    // With no known hand the right model is taken, and a headset of another kind gets the Quest's.
    const std::tuple<HeadsetKind, ControllerHandedness, const char*> cases[] = {
        {Quest2, ControllerHandedness::Left, "Quest 2 left"},
        {LinkQuest2, ControllerHandedness::Right, "Quest 2 right"},
        {RiftCv1, ControllerHandedness::Left, "Rift left"},
        {Quest, ControllerHandedness::Right, "Quest right"},
        {LinkQuest, ControllerHandedness::None, "Quest right"},
        {Other, ControllerHandedness::Left, "Quest left"},
    };
    for (const auto& [headset, hand, model] : cases) {
        auto& helper = NewNode("Models").Add<Controllers::ControllerHelper>(
            {.quest2 = {named("Quest 2 left"), named("Quest 2 right")},
             .rift = {named("Rift left"), named("Rift right")},
             .questAndRiftS = {named("Quest left"), named("Quest right")}});
        EXPECT_EQ(helper.GetControllerObjectForSystemHeadsetType(headset, hand).Name(), model) << model;
    }
    // Other people's hands look like the model that their headset reported.
    const ControllerModelContainer others{.standard = {named("Left"), named("Right")},
                                          .acer = {named("Acer left"), named("Acer right")},
                                          .vive = named("Vive")};
    using Models = ControllerModels;
    // The rows without a clear match matter most: the default kind without a hand, and the unknown
    // kind 12, both fall back to the single Vive model.
    const std::tuple<Models, ControllerHandedness, const char*> shown[] = {
        {Models::Default, ControllerHandedness::Left, "Left"},
        {Models::Default, ControllerHandedness::None, "Vive"},
        {Models::Acer, ControllerHandedness::None, "Acer right"},
        {Models(12), ControllerHandedness::Left, "Vive"},
    };
    for (const auto& [kind, hand, name] : shown) {
        Node& drawn = NewNode("Hand");
        others.GetControllerTemplate(kind, hand)(drawn);
        EXPECT_EQ(drawn.Name(), name) << name;
    }

    Node& model = NewNode("Model");
    model.AddChild("Trackpad").AddChild("Pad attach");
    model.AddChild("tip");
    const Controllers::OpenVrControllerContainer parts(model);
    // The accessors for parts give the attach point below a part, while GetComponent gives the
    // part itself. The tip has no attach point, so its accessor is empty although the component is
    // found. GetComponent goes by an exact key, so "Trackpad" with a capital finds nothing.
    EXPECT_EQ(parts.Trackpad()->Name(), "Pad attach");
    EXPECT_EQ(parts.GetComponent("trackpad")->Name(), "Trackpad");
    EXPECT_TRUE(parts.GetComponent("tip") && !parts.Tip());
    EXPECT_FALSE(parts.Thumbstick() || parts.GetComponent("Trackpad"));
}

TEST_F(Rig, ASceneCanBeLeftWithBothHandsBusy) {
    Start(XrState::Standing());
    Grip(xr.right, {0.2f, 1.4f, 2});
    xr.left.stick = {0, 1};
    RunFrames(2);
    // The scene is replaced while one hand holds the ball and the other casts an arc. Both hands
    // have to be there afterwards, and the left one must still work when it grips in the new
    // scene.
    Await(world->LoadScene("Playground"));
    RunFrames(3);
    EXPECT_EQ(Types().size(), 2u);
    Grip(xr.left, {-0.2f, 1.4f, 2});
}

} // namespace
