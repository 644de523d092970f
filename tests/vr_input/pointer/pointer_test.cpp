/*
 * Tests how pointing works, from rays, cursors and the teleport arc through the steadying of a
 * hand and camera fades to the events that widgets receive. The scenes are small and their
 * distances chosen so that the expected numbers can be worked out by hand. Components such as the
 * ray are driven by frames, while the plain controllers and event processors act when called. The
 * widget test feeds screen points to a processor and reads the resulting events from one shared
 * string.
 */
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/ui/ui.h"
#include "support/application_test.h"
#include "vr_input/fade/fade_aggregator.h"
#include "vr_input/fade/post_process_fade_to_color.h"
#include "vr_input/fade/quad_fader_behaviour.h"
#include "vr_input/fade/tween_fade_handler.h"
#include "vr_input/interaction/interactive_object.h"
#include "vr_input/pointer/raycast_controller.h"
#include "vr_input/pointer/vr_raycast.h"
#include "vr_input/pointer/vr_raycast_view.h"
#include "vr_input/settings/input_settings.h"
#include "vr_input/teleport/parabolic_pointer.h"
#include "vr_input/ui_events/event_system_drag_processor.h"
#include "vr_input/ui_events/event_system_processor.h"
#include "vr_input/ui_events/event_system_scroll_processor.h"
#include "vr_input/xr/stabilizr.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using Pointer = Testing::ApplicationTest;

TEST_F(Pointer, LetsGoOfAThingOnlyAfterTheDelay) {
    Node& thing = NewNode("Thing").SetPosition({0, 0, 3});
    thing.Add<BoxCollider>();
    thing.Add<Views::InteractiveObject>();
    Node& origin = NewNode("Ray");
    Node& cursor = origin.AddChild("Cursor").SetLocalScale(0.1f);
    auto& ray = origin.Add<VrRaycast>({.rayCastOrigin = origin, .cursor = cursor, .delay = 200ms});
    Testing::Recorder pointed(ray.HitGazeableObjectProperty().Select([](const auto& item) { return bool(item); }));
    // The unit box at z = 3 has its front at 2.5, and half of the cursor's 0.1 comes off, which
    // gives 2.45. The ray has cast without a frame having run.
    EXPECT_NEAR(cursor.LocalPosition().z, 2.45f, 1e-3);

    const auto turn = [&](float yaw, Instant time) {
        origin.SetEulerAngles({0, yaw, 0});
        RunFor(time);
    };
    turn(90, 140ms);
    // The cursor goes to the far end at once, 10 less 0.05. The object pointed at is kept for 200
    // ms, so this absence of 140 ms does not show in the recorded values.
    EXPECT_NEAR(cursor.LocalPosition().z, 9.95f, 1e-3);
    turn(0, 200ms);
    EXPECT_THAT(pointed.values, testing::ElementsAre(true));
    // 260 ms exceed the delay, and the object is let go.
    turn(90, 260ms);
    EXPECT_THAT(pointed.values, testing::ElementsAre(true, false));

    turn(0, 20ms);
    // Disabling drops the hit immediately, without the delay, and enabling casts again without
    // waiting for a frame.
    ray.SetEnabled(false);
    EXPECT_FALSE(ray.HitColliderProperty().Value());
    ray.SetEnabled(true);
    EXPECT_TRUE(ray.HitColliderProperty().Value());
}

TEST_F(Pointer, WhatReadsTheHitInAFrameReadsThatFramesWhicheverSubscribedFirst) {
    Node& thing = NewNode("Thing").SetPosition({5, 0, 3});
    thing.Add<BoxCollider>();
    thing.Add<Views::InteractiveObject>();
    // Reads the hit from a component's frame hook, the other way besides a stream subscription in
    // which code runs each frame.
    struct Reader final : Component {
        std::function<void()> read;
        void OnFrame() override { read(); }
    };
    std::vector<std::string> reads;
    // Still empty when the first reader subscribes, so the readers test it before use. They
    // capture it by reference and see the ray once it is made.
    Ref<VrRaycast> ray;
    const auto reading = [&](std::string who) {
        return
            [&reads, &ray, who] { reads.push_back(who + (ray && ray->HitColliderProperty().Value() ? " hit" : "")); };
    };
    // Buttons that subscribed before the ray, and a frame hook; the thing comes into the ray in a physics step.
    CompositeDisposable subscriptions;
    EveryFrame().Subscribe(reading("button")).AddTo(subscriptions);
    NewNode("Reader").Add<Reader>().read = reading("hook");
    EveryFrame(Phase::PhysicsStep).Subscribe([&] { thing.SetPosition({0, 0, 3}); }).AddTo(subscriptions);
    Node& origin = NewNode("Ray");
    ray = origin.Add<VrRaycast>({.rayCastOrigin = origin});
    RunFrames();
    reads.clear();
    // Out of the ray now and back in with the coming physics step. A cast made in that frame
    // before the step would miss, and the readers would lose their hit.
    thing.SetPosition({5, 0, 3});
    RunFrames();
    EXPECT_THAT(reads, testing::UnorderedElementsAre("button hit", "hook hit"));
}

TEST_F(Pointer, APlainRayPlacesItsCursorWhenAsked) {
    using namespace Interaction::Raycast;
    NewNode("Thing").SetPosition({0, 0, 3}).Add<BoxCollider>();
    Node& origin = NewNode("Ray");
    Node& cursor = origin.AddChild("Cursor").SetLocalScale(0.1f);
    // Built from a function that supplies the ray. Nothing is cast until Raycast is called, and
    // the cursor stays put until the view's Update.
    RaycastController ray({}, [&] { return Ray{{}, origin.Forward()}; });
    const VrRaycastView view({.raycastOrigin = origin, .cursor = cursor}, [&] { return ray.Hit().distance; });
    // A hit takes half the cursor's size off the distance of 2.5, as above, but a miss puts the
    // cursor at the full 10.
    for (const auto& [yaw, z] : {std::pair(0.f, 2.45f), {90.f, 10.f}}) {
        origin.SetEulerAngles({0, yaw, 0});
        EXPECT_EQ(ray.Raycast(), yaw == 0);
        view.Update();
        EXPECT_NEAR(cursor.LocalPosition().z, z, 1e-3);
    }
    EXPECT_THROW(VrRaycastView({.raycastOrigin = cursor, .cursor = origin}, {}), std::invalid_argument);
}

TEST_F(Pointer, TheArcIsLaunchedNoSteeperThan45Degrees) {
    using Teleport::ParabolicPointer;
    for (const auto& [aim, launch] : {std::pair(60.f, 45.f), {-10.f, -10.f}}) {
        // A negative pitch aims upwards. An aim of 60 degrees is lowered to 45 and one of -10 is
        // left alone; the speed of 5 and the heading of 30 degrees are kept in both cases.
        const auto clamped = ParabolicPointer::ClampInitialVelocity(Euler(-aim, 30, 0) * Vec3(0, 0, 5));
        EXPECT_NEAR(clamped.angle, launch, 1e-3);
        EXPECT_LT(glm::distance(clamped.velocity, Euler(-launch, 30, 0) * Vec3(0, 0, 5)), 1e-3);
    }
    const MeshData ribbon =
        ParabolicPointer::GenerateMesh({{0, 0, 0}, {0, 0, 1}, {0, 0, 1.5f}}, {0, 0, 1}, 0.1f, 0.25f);
    // Three points make two segments of two triangles, which is 12 indices; the ribbon has twice
    // that, enough for two faces.
    EXPECT_EQ(ribbon.indices.size(), 24u);
    // The texture runs by length: 1.5 along the points, less the 0.25 passed in.
    EXPECT_FLOAT_EQ(ribbon.uvs.back().y, 1.25f);
}

TEST_F(Pointer, TheStabiliserAveragesJitterAndFollowsRealMoves) {
    InputSettings::Instance().Configure({.useStabilization = true});
    Node& hand = NewNode("Rig").AddChild("Hand");
    Node& controller = hand.AddChild("Controller");
    auto& stabiliser = controller.Add<Stabilizr::Stabilizr>({.neighbor = hand, .useEndPoint = false});
    for (int frame = 0; frame < 8; ++frame) {
        // The hand jumps 2 mm to either side in turn. Over eight frames this averages out to
        // nothing, and the controller should stand at zero.
        hand.SetPosition({frame % 2 ? 0.002f : -0.002f, 0, 0});
        RunFrames();
    }
    EXPECT_NEAR(controller.Position().x, 0, 1e-5);
    // Ten centimetres and ten degrees are a real move and must be followed within a single frame,
    // not averaged in slowly.
    hand.SetPose({{0.1f, 0, 0}, Euler(0, 10, 0)});
    RunFrames();
    EXPECT_NEAR(controller.Position().x, 0.1f, 1e-5);
    EXPECT_NEAR(controller.EulerAngles().y, 10, 0.01);
    EXPECT_NEAR(Stabilizr::Stabilizr::CalculateStabilizedLerp(2, 2.f / 90), 0.75f, 1e-4);

    EXPECT_EQ(controller.Name(), "Controller (Hand)");
    // While steadied, the controller has the hand's name added to its own. The reset gives back
    // the plain name and its place under the hand.
    stabiliser.ResetController();
    EXPECT_EQ(controller.FullName(), "Rig/Hand/Controller");
}

TEST_F(Pointer, TheDarkestFadeWinsAndANewOneCompletesTheLast) {
    using namespace Utilities::CameraFade;
    auto& view = NewNode("Fader").Add<QuadFaderBehaviour>();
    FadeAggregator inputs(view);
    // A constant fade beside the animated one; the view shows the larger of the two.
    inputs.CreateFader().SetFadeAmount(0.3f);
    TweenFadeHandler fades(inputs.CreateFader(), [] { return 1s; });
    fades.FadeOut();
    RunFor(500ms);
    // Halfway through the second the fade is at 0.75 and not 0.5, as an ease-out gives: 1 - 0.5 *
    // 0.5.
    EXPECT_NEAR(view.FadeAmount(), 0.75f, 0.03f);
    // Starting the next fade first takes the unfinished one to its end, so the view jumps to 1
    // before it brightens.
    fades.FadeIn(0.1s);
    EXPECT_EQ(view.FadeAmount(), 1);
    RunFor(200ms);
    // The animated fade is back at zero, and the constant 0.3 is what remains.
    EXPECT_EQ(view.FadeAmount(), 0.3f);

    auto& camera = NewNode("Camera").Add<Camera>();
    auto& effect = camera.GetNode().Add<PostProcessFadeToColor>();
    effect.SetFadeAmount(3, 0.5f);
    EXPECT_EQ(camera.ScreenEffects().at(0)->GetFloat("_FadeAmount"), 0.5f);
    // At zero the effect is taken off the camera altogether instead of being drawn without a
    // result.
    effect.SetFadeAmount(3, 0);
    EXPECT_TRUE(camera.ScreenEffects().empty());
}

// Writes each event it receives as node name and event into a string shared by several listeners,
// so the order across nodes can be compared. It holds the string by reference, and the string has
// to outlive it.
struct Listener final : Component,
                        Ui::IPointerEnterHandler,
                        Ui::IPointerExitHandler,
                        Ui::IPointerDownHandler,
                        Ui::IPointerUpHandler,
                        Ui::IPointerClickHandler,
                        Ui::IBeginDragHandler,
                        Ui::IDragHandler,
                        Ui::IEndDragHandler,
                        Ui::IScrollHandler {
    explicit Listener(std::string& heard) : heard(heard) {}
    void Note(std::string_view event) { heard += fmt::format("{}:{} ", GetNode().Name(), event); }
    void OnPointerEnter(Ui::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(Ui::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(Ui::PointerEventData&) override { Note("down"); }
    void OnPointerUp(Ui::PointerEventData&) override { Note("up"); }
    void OnPointerClick(Ui::PointerEventData& pointer) override { Note(fmt::format("click{}", pointer.clickCount)); }
    void OnBeginDrag(Ui::PointerEventData&) override { Note("begin"); }
    void OnDrag(Ui::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(Ui::PointerEventData&) override { Note("end"); }
    void OnScroll(Ui::PointerEventData&) override { Note("scroll"); }
    std::string& heard;
};

TEST_F(Pointer, WidgetsGetTheirEventsInOrder) {
    auto& camera = NewNode("Camera").Add<Camera>();
    std::string heard;
    Node& panel = Ui::AddRect(NewNode("Stand").SetPosition({0, 0, 3}), "P", {.size = {2, 1}});
    panel.Add<Ui::Canvas>();
    panel.Add<Listener>(heard);
    for (const auto& [name, x] : {std::pair("A", -0.5f), {"B", 0.5f}}) {
        // The keys fill the left and right halves of the panel. The panel has no image of its own
        // and hears of the pointer as the parent of the key under it.
        Node& key = Ui::AddRect(panel, name, {.size = {1, 1}, .position = {x, 0}});
        key.Add<Ui::Image>({.raycastTarget = true});
        key.Add<Listener>(heard);
    }
    RunFrames();
    const Vec2 a = camera.WorldToScreenPoint({-0.5f, 0, 3}), b = camera.WorldToScreenPoint({0.5f, 0, 3});
    EventSystemHelpers::EventSystemProcessor pointer(Ui::EventSystem::Current());
    // Returns the events of this one step, as the exchange leaves the string empty for the next.
    const auto step = [&](Vec2 at, bool pressed, Vec2 scroll = {}) {
        pointer.UpdateModule();
        pointer.Process(at, pressed, scroll);
        return std::exchange(heard, {});
    };
    EXPECT_EQ(step(a, false), "A:enter P:enter ");
    EXPECT_EQ(step(a, true), "A:down ");
    // A shift of three pixels with the button down is too small to start a drag, and the release
    // that follows still counts as a click.
    EXPECT_EQ(step(a + 3.f, true), "");
    EXPECT_EQ(step(a, false), "A:up A:click1 ");
    step(a, true);
    // A second press and release on the same key soon after the first raises the click count to 2.
    // The scroll of the same step comes last.
    EXPECT_EQ(step(a, false, {0, 1}), "A:up A:click2 A:scroll ");
    step(a, true);
    // Hovering moves on to B, but the drag belongs to A, where the press began. The panel hears
    // nothing, because the pointer stays within it.
    EXPECT_EQ(step(b, true), "A:exit B:enter A:begin A:drag ");
    Ui::EventSystem::Current().SetFocused(false);
    // Losing the focus ends the press and the drag although the button is still down, and A gets
    // no click for it.
    EXPECT_EQ(step(b, true), "A:up A:end ");
    // Sends the exits still owed to B and the panel, which were under the pointer.
    pointer.DeactivateModule();
    EXPECT_EQ(std::exchange(heard, {}), "B:exit P:exit ");

    // The feeders that go by colliders.
    bool active = true;
    const auto isActive = [&] { return active; };
    // The collider is added once, when the lambda is made, and each call returns a hit on it. The
    // events therefore go to the panel and not to a key.
    const auto hit = [box = Ref(panel.Add<BoxCollider>())] { return RaycastHit{.collider = box}; };
    EventSystemHelpers::EventSystemDragProcessor drag(isActive, [&] { return a; }, hit, camera);
    EventSystemHelpers::EventSystemScrollProcessor scroll(isActive, [] { return Vec2(0, 1); }, hit, camera);
    // The first pass begins and moves the drag in one update and scrolls. In the second, no longer
    // active, the drag is ended and the scroll feeder sends nothing.
    for (const bool now : {true, false}) {
        active = now;
        drag.Update();
        scroll.Update();
    }
    EXPECT_EQ(heard, "P:begin P:drag P:scroll P:end ");
}

} // namespace
