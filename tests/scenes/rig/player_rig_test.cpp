#include "engine/app/frame_rate.h"
#include "engine/devices/input.h"
#include "engine/devices/xr.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "scenes/playground_scene.h"
#include "support/application_test.h"
#include "vr_input/devices/gaze_controller.h"
#include "vr_input/devices/gear_vr_controller.h"
#include "vr_input/devices/voice_controller.h"
#include "vr_input/fade/quad_fader_behaviour.h"
#include "vr_input/interaction/grabable_interactive_item.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/pointer/vr_raycast.h"
#include "vr_input/settings/input_settings.h"
#include "vr_input/teleport/parabolic_pointer.h"
#include "vr_input/xr/xr_handler.h"

namespace {

using Type = SupportedControllers;
using XrHandlers::SupportedXrDevices;

/// The playground, worked through the device layer.
class Rig : public Testing::ApplicationTest {
protected:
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
    static Views::GrabableInteractiveItem& Item(std::string_view name) {
        const auto items = FindAll<Views::GrabableInteractiveItem>();
        return **std::ranges::find_if(items, [&](const auto& item) { return item->Name() == name; });
    }
    static std::vector<Type> Types() {
        std::vector<Type> types;
        for (const auto& controller : Inputs().AvailableControllers()) types.push_back(controller->Type());
        return types;
    }
    /// Puts the fingertip on a point, and closes the hand.
    void Grip(XrController& hand, Vec3 point) {
        hand.tracking.pose = {point - Vec3(0, 0, 0.05f)};
        RunFrames(3);
        hand.SetGrip(1);
        RunFor(300ms);
    }

    Input& input = Service<Input>();
    XrState& xr = Service<Xr>().Edit();
};

TEST_F(Rig, TheThingUnderTheMouseLightsUp) {
    Start();
    auto& ball = Item("Ball");
    const auto color = [&] { return ball.MeshRenderer()->Properties().GetColor("_Color"); };
    input.MoveMouse(Player().PlayerCamera()->WorldToScreenPoint(ball.GetNode().Position()));
    RunFor(400ms);
    EXPECT_EQ(color(), ball.HighlightColor());
    input.MoveMouse({});
    RunFor(400ms);
    EXPECT_EQ(color(), ball.OriginalColor());
}

TEST_F(Rig, AGamepadJoinsTheMouseAndAHeadsetReplacesBoth) {
    Start();
    input.SetGamepadConnected(true);
    RunFrames();
    EXPECT_EQ(Types(), std::vector({Type::MouseController, Type::XboxController}));
    input.SetGamepadAxis(GamepadAxis::RightStickX, 1);
    RunFor(500ms);
    EXPECT_NEAR(Head().EulerAngles().y, 54, 3);

    xr = XrState::Standing();
    RunFrames(4);
    EXPECT_EQ(Types(), std::vector(2, Type::OculusTouchController));
    EXPECT_NEAR(Head().Position().y, 1.6f, 1e-3);
    EXPECT_EQ(Service<FrameRate>().target, 90);
}

TEST_F(Rig, AHandThatIsLostAndFoundIsTheSameHand) {
    Start(XrState::Standing());
    const auto right = Inputs().RightHand();
    xr.left.tracking.pose.position.x = -0.3f; // Its ray passes the ball.
    Grip(xr.right, {0.2f, 1.4f, 2});
    EXPECT_EQ(Item("Ball").GrabCount(), 1u);
    xr.right.connected = false;
    RunFrames(2);
    EXPECT_EQ(Item("Ball").GrabCount(), 0u);
    EXPECT_EQ(Item("Ball").TouchCount() + Item("Ball").GazeCount(), 0u);
    xr.right.connected = true;
    RunFrames(2);
    EXPECT_EQ(Inputs().RightHand(), right);
    EXPECT_TRUE(right->Enabled());
    EXPECT_EQ(FindAll<ControllerContainer>(Inactive::Include).size(), 3u);
}

TEST_F(Rig, AThrownThingGlidesAndStops) {
    Start(XrState::Standing());
    Node& ball = Item("Ball").GetNode();
    Grip(xr.right, {0.2f, 1.4f, 2});
    xr.right.tracking.pose.position.y += 1;
    xr.right.tracking.velocity = {0, 0, 3};
    RunFrames(2);
    xr.right.SetGrip(0);
    RunFor(2s);
    const Vec3 rest = ball.Position();
    EXPECT_GT(rest.z, 2.3f);
    RunFor(1s);
    EXPECT_EQ(ball.Position(), rest);
}

TEST_F(Rig, AnEarlierGrabDoesNotActOnALaterOne) {
    Start(XrState::Standing());
    auto& ball = Item("Ball");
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
    ball.OnReturn(0s);
    RunFrames(2);
    EXPECT_FALSE(Inputs().LeftHand()->GrabbedInteractiveObject().Value());
    EXPECT_EQ(Inputs().RightHand()->GrabbedInteractiveObject().Value(), Ref(Item("Box")));

    Item("Box").GetNode().Destroy();
    RunFrames(3);
    EXPECT_TRUE(Inputs().RightHand()->Source().RaycastEnabled());
}

TEST_F(Rig, TeleportLandsTheHeadOverTheMarkerBehindAFade) {
    Start(XrState::Standing());
    xr.head.pose.position = {0.5f, 1.6f, -0.3f};
    xr.right.stick = {0, 1};
    RunFrames(3);
    const auto arc = Inputs().RightHand()->Source().ParabolicPointer();
    ASSERT_TRUE(arc->PointOnNavMesh());
    EXPECT_FALSE(Inputs().RightHand()->Source().RaycastEnabled());
    const Vec3 target = arc->SelectedPoint();
    EXPECT_GT(target.z, 3);

    xr.right.stick = {};
    RunUntil([] { return Darkness() == 1; });
    RunFor(200ms);
    EXPECT_EQ(Darkness(), 0);
    EXPECT_LT(glm::distance(Head().Position(), target + Vec3(0, 1.6f, 0)), 1e-3);
    EXPECT_TRUE(Inputs().RightHand()->Source().RaycastEnabled());

    // With teleport off, the stick still turns, about the head.
    InputSettings::Instance().SetTeleportEnabled(false);
    for (const Vec2 stick : {Vec2(0, -1), {}, {1, 0}, {}}) {
        xr.right.stick = stick;
        RunFor(400ms);
    }
    EXPECT_NEAR(Head().EulerAngles().y, 45, 0.01);
    EXPECT_LT(glm::distance(Head().Position(), target + Vec3(0, 1.6f, 0)), 1e-3);
}

TEST_F(Rig, TeleportRefusesARamp) {
    Start(XrState::Standing());
    xr.left.tracking.pose = {{0, 1.4f, 0}, Euler(0, -90, 0)};
    xr.left.stick = {0, 1};
    RunFrames(3);
    const auto arc = Inputs().LeftHand()->Source().ParabolicPointer();
    EXPECT_GT(arc->SelectedPoint().y, 0.2f);
    EXPECT_FALSE(arc->PointOnNavMesh());
    xr.left.stick = {};
    RunFor(500ms);
    EXPECT_LT(glm::length(Player().GetNode().Position()), 1e-3);
}

TEST_F(Rig, AHeadNearAWallDarkensTheView) {
    Start(XrState::Standing());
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
    xr.left.SetGrip(0);
    xr.left.SetTrigger(1);
    RunFrames(2);
    EXPECT_TRUE(Find<ParticleEffect>()->IsPlaying());

    xr.left.tracking.pose.position.y += 0.5f;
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
        {"OpenVR Display", {}},
    };
    for (const auto& [name, types] : cases) {
        Restart();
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
    EXPECT_EQ(Types().size(), 3u);
}

TEST_F(Rig, EveryKindOfControllerCanBeBoundOnce) {
    Start(XrState::Standing());
    for (int number = 0; number <= 15; ++number) {
        const bool made = number != 8 && number != 13;
        EXPECT_EQ(bool(Inputs().AddController({Type(number)}, Inputs().Gaze())), made) << number;
    }
    RunFrames(2);
    EXPECT_THROW(Inputs().AddController({Type(16)}, Inputs().Gaze()), std::out_of_range);
    Testing::ExpectError("OculusTouchController with handedness Left already exists.");
    EXPECT_FALSE(Inputs().AddController(
        {Type::OculusTouchController, ControllerHandedness::Left, ControllerModels::Vive}, Inputs().Gaze()));
}

TEST_F(Rig, RemotesReportTheirTouchpadsAndTriggers) {
    Start({.deviceName = "Remote"});
    xr = XrState::Standing();
    xr.deviceName = "Remote";
    RunFrames(2);
    Inputs().InitPlatform(SupportedXrDevices::OculusAndroid);
    RunFrames(3);
    const auto headset = Inputs().GetController({Type::GearVrController}).As<Controllers::GearVrController>();
    Testing::Recorder swipes(headset->Swipe());
    xr.right.touched.Set(XrButton::Touchpad);
    xr.right.pressed.Set(XrButton::Trigger);
    RunFrames();
    EXPECT_TRUE(headset->Touchpad()->Touch()->ButtonState());
    EXPECT_EQ(Inputs().RightHand()->Trigger()->Value().Value(), 1);
    xr.right.pressed.Set(XrButton::DpadLeft);
    RunFrames();
    EXPECT_THAT(swipes.values, testing::ElementsAre(Swipe::Left));
    EXPECT_FALSE(headset->Touchpad()->Touch()->ButtonState());

    xr.inputFocus = false;
    RunFrames();
    EXPECT_EQ(Inputs().RightHand()->Trigger()->Value().Value(), 0);
}

TEST_F(Rig, ALongGazeChoosesOnce) {
    Start({.deviceName = "cardboard", .active = true, .head = {.tracked = true}});
    const auto gaze = Inputs().GetController({Type::GazeController}).As<Controllers::GazeController>();
    Testing::Recorder chosen(gaze->OnLongGaze());
    RunFor(500ms);
    EXPECT_GT(gaze->Progress().Value(), 0.4f);
    EXPECT_TRUE(chosen.values.empty());
    RunFor(2s);
    EXPECT_THAT(chosen.values, testing::ElementsAre(Ref(Item("Ball"))));
    EXPECT_TRUE(Controllers::VoiceController::DetectCommand("Please UNDO that", "undo"));
}

TEST_F(Rig, ASceneCanBeLeftWithBothHandsBusy) {
    Start(XrState::Standing());
    Grip(xr.right, {0.2f, 1.4f, 2});
    xr.left.stick = {0, 1};
    RunFrames(2);
    Await(world->LoadScene("Playground"));
    RunFrames(3);
    EXPECT_EQ(Types().size(), 2u);
    Grip(xr.left, {-0.2f, 1.4f, 2});
}

} // namespace
