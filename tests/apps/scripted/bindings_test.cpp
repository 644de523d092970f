/*
 * Drives the main scene with scripted mouse, key, gamepad and hand input and checks what the
 * bindings did to highlights, undo steps, systems, widgets, rays and menus. In the tests built on
 * the fixture, script lines act and the test then reads state directly or flips a switch before
 * the next lines. A probe widget records the clicks, holds and scrolls that reach it. Two radial
 * menu tests use a bare world instead and step its frames themselves, and the last test needs no
 * scene at all.
 */
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presentation/viewer.h"
#include "apps/scripted/bindings_fixture.h"
#include "engine/devices/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/graphics/text.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/settings/settings_manager.h"
#include "foundation/speech/stt_handler.h"
#include "scenes/application_node.h"
#include "scenes/kit/panels.h"
#include "scenes/rig/radial_menu.h"
#include "support/world_test.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/pointer/vr_raycast.h"
#include "vr_shell/mapping/desk_keys.h"
#include "vr_shell/mapping/osmira_player_controller_mapping.h"
#include "vr_shell/player/osmira_player_handler.h"
#include "vr_shell/player/osmira_vr_raycast.h"
#include "vr_ui/menus/radial/radial_menu.h"
#include "vr_ui/menus/radial/radial_menu_controller.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using Presenters::OsmiraPlayerHandler;
using Testing::BindingsTest;

/// Writes down what the bindings tell it.
class Probe final : public Views::UI::InteractiveUIElement {
public:
    int clicks = 0, holds = 0;
    // Each report replaces the one before, whereas the counters add up over the whole test.
    Vec2 scroll;

private:
    void OnClick() override { ++clicks; }
    void OnHold(Vec3) override { ++holds; }
    void OnScroll(Vec2 value) override { scroll = value; }
};

TEST_F(BindingsTest, HighlightingTogglesAndEachStepIsUndone) {
    Start();
    Do(R"(double-click structure "Left femur")");
    // The highlight switch has not been turned on yet, so a double click must leave nothing to
    // undo.
    EXPECT_EQ(UndoSteps(), 0u);
    Switches().HighlightEnabled().SetValue(true);
    // The rows form one chain and must keep their order, as each starts from the count the last
    // one left: highlight (1), remove it (0), undo the removal (1), undo the highlight (0), redo
    // it (1), and return all (0).
    for (const auto& [action, expected] : std::initializer_list<std::pair<const char*, std::size_t>>{
             {"double-click", 1}, {"double-click", 0}, {"tap U", 1}, {"tap U", 0}, {"tap O", 1}, {"tap Y", 0}}) {
        // The bare double clicks name no structure; they rely on the pointer still resting on the
        // femur from the first one.
        Do(action);
        EXPECT_EQ(Highlighted(), expected) << action;
    }
}

TEST_F(BindingsTest, WithInteractionOffNoButtonTakesAStructure) {
    Start("axis gamepad.left 0 0");
    Switches().InteractionEnabled().SetValue(false);
    Do(R"(aim structure "Left femur"
          hold MouseMiddle 0.5
          hold MouseLeft 0.5
          axis gamepad.right-trigger 1
          wait 0.3)");
    // Middle button, left button and trigger have each had their turn on the femur, and none may
    // have left an undo step.
    EXPECT_EQ(UndoSteps(), 0u);
    Switches().InteractionEnabled().SetValue(true);
    // The trigger goes back to 0 first, so that the second pull is a fresh press and not the one
    // begun while interaction was off. It gives one undo step, which shows that the zero above was
    // due to the switch and not to a missed aim.
    Do("axis gamepad.right-trigger 0\nwait 0.1\naxis gamepad.right-trigger 1\nwait 0.3");
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(BindingsTest, AStudentCannotUndoReturnTurnOrUseTheKeypad) {
    Start("development");
    // The drag is made before the session changes, so that there is one step which the keys below
    // could take back.
    Do(R"(drag structure "Left femur" by -200 0 over 0.1
          remember "Anatomy container")");
    BecomeStudent();
    Do(R"(tap U
          tap Y
          tap Keypad0
          move mouse to 200 200
          drag by 100 0 over 0.1
          expect not turned "Anatomy container")");
    // Still the step from the drag: had U or Y worked, it would have left the undo stack.
    EXPECT_EQ(UndoSteps(), 1u);
    const auto systems = Anatomy().ActiveSystems();
    EXPECT_EQ(systems, Modules::SystemList{Database::SystemType::Skeletal});
    LeaveRoom();
    // The same key changes the systems once the session is offline, so it was the client mode that
    // held it back before.
    Do("tap Keypad0\nwait 2");
    EXPECT_NE(Anatomy().ActiveSystems(), systems);
}

TEST_F(BindingsTest, TheMouseClicksHoldsAndScrollsWidgets) {
    Start();
    Node& key = Kit::Surface(NewNode("Stand").SetPose({{0, 1.3f, 1.2f}, Euler(0, 180, 0)}), "Probe", {200, 200});
    Kit::MakeReachable(key);
    const Probe& probe = key.Add<Probe>();
    // The wait lets frames pass with the new key in place before the pointer looks for it.
    Do("wait 0.1\ndouble-click Probe");
    EXPECT_EQ(probe.clicks, 2);
    EXPECT_EQ(probe.holds, 0);

    Do("drag by 20 -40 over 0.1");
    EXPECT_GT(probe.holds, 0);
    // The expected values amount to one unit of scroll for 20 of drag, with both signs turned: 20
    // gives -1 and -40 gives 2. The probe keeps the last report only, so that report has to cover
    // the whole drag and not just its final frame.
    EXPECT_NEAR(probe.scroll.x, -1, 0.01);
    EXPECT_NEAR(probe.scroll.y, 2, 0.01);

    // A drag that only ends on a key does not click it.
    Do("move mouse to 100 100\npress\naim Probe over 0.3\nrelease");
    // The count is a running total, so 2 means that nothing was added since the double click.
    EXPECT_EQ(probe.clicks, 2);
}

TEST_F(BindingsTest, AtADeskPIsHeldToTalk) {
    Start();
    const auto speech = Located(&OsmiraApplicationController::SttHandler);
    EXPECT_EQ(speech->PushToTalk(), false) << "bound, and not held";
    Do("press P\nwait 0.2");
    EXPECT_EQ(speech->PushToTalk(), true);
    Do("release P\nwait 0.1");
    EXPECT_EQ(speech->PushToTalk(), false);
}

/// With the right hand, or else with the mouse.
class PressOnArrivalTest : public BindingsTest, public testing::WithParamInterface<bool> {};

/// The pointer arrives on the key in the frame of the press.
TEST_P(PressOnArrivalTest, ClicksTheKeyInTheWorldAndNothingBehindIt) {
    const bool inHeadset = GetParam();
    Start(inHeadset ? "device simulated" : "");
    Node& key = Kit::Surface(NewNode("Stand").SetPose({{0, 1.3f, 1.2f}, Euler(0, 180, 0)}), "Probe", {200, 200});
    Kit::MakeReachable(key);
    const Probe& probe = key.Add<Probe>();
    // A ray that has been off, as while a bone was held, must still be cast before the buttons are read.
    Do(std::string("wait 0.1\ndrag structure \"Left femur\" by ") + (inHeadset ? "-0.1 0 0" : "-100 0") +
       " over 0.1\naim Probe");
    // Notes where the pointer is while it rests on the key, so that it can be put back there in
    // one jump. The mouse position serves the desk run and the hand pose the headset run.
    const Vec2 mouse = Service<Input>().MousePosition();
    const Pose hand = inHeadset ? Headset().right.tracking.pose : Pose();
    // With highlighting on, a click that lands on a bone shows up in the count of highlights.
    Switches().HighlightEnabled().SetValue(true);
    // Leads the pointer away to a bone, so that the last thing it found before the jump is not the
    // key.
    Do(R"(aim structure "Right femur")");

    // As a tap on a touch screen, a click sent along with its move, or a quick hand.
    if (inHeadset)
        Headset().right.tracking.pose = hand;
    else
        Service<Input>().MoveMouse(mouse);
    // No wait stands between the jump and the tap. The click can reach the key only if the ray is
    // cast again in this frame; the find of the frame before is still the right femur.
    Do("tap");
    EXPECT_EQ(probe.clicks, 1);
    // One highlight here would mean that the click went to the bone the pointer had just left.
    EXPECT_EQ(Highlighted(), 0u);
}

// The empty first argument leaves the test names without a prefix; the lambda makes them end in
// Hand or Mouse instead of a number.
INSTANTIATE_TEST_SUITE_P(, PressOnArrivalTest, testing::Bool(),
                         [](const auto& row) { return row.param ? "Hand" : "Mouse"; });

TEST_F(BindingsTest, TheRayNamesPaintedRegionsAndPullsTheirBone) {
    Start();
    Anatomy().CmdSetSubpartType(Database::SubpartType::SP0);
    Do(R"(wait 0.5
          aim structure "Left femur")");
    // Reads the presented object anew at each call. It follows the value without a check, so the
    // ray must be on something by then.
    const auto presented = [] { return Anatomy().PresentedInteractiveObject().Value()->Name(); };
    EXPECT_TRUE(presented().ends_with("of femur")) << presented();
    Anatomy().CmdSetSubpartType(Database::SubpartType::None);
    Do("wait 0.1");
    // The pointer has not moved, so the change from a region's name to the bone's comes from the
    // subpart type alone.
    EXPECT_EQ(presented(), "Left femur");

    Anatomy().CmdSetSubpartType(Database::SubpartType::SP0);
    // With regions on again, a pull must still take the bone as a whole, so the structure itself
    // is expected under Carrier.
    Do(R"(wait 0.1
          press MouseMiddle
          wait 2
          expect under structure "Left femur" Carrier)");
}

TEST_F(BindingsTest, AtADeskAPulledStructureComesWholeIntoViewClearOfTheDockedPanels) {
    // Pointed at low in a narrow window, the femur would hang where the mouse holds things, its lower end below the
    // window's edge.
    Start("size 800 600");
    const auto views = FindAll<VR::Views::InteractiveAnatomyItemInstance>();
    const auto femur = std::ranges::find(views, "Left femur", &VR::Views::InteractiveAnatomyItemInstance::Name);
    // The lambda and the lines below dereference this iterator, so the test has to stop here if
    // the femur was not found.
    ASSERT_NE(femur, views.end());
    // Tests the corners of the world bounds, which enclose the mesh: if they all fit into the free
    // part of the window, so does the bone.
    const auto wholeInView = [&] {
        const Camera& camera = *Viewer::PlayerCamera();
        const Rect free = Viewer::Uncovered(camera);
        for (const Vec3 corner : (*femur)->MeshRenderer().WorldBounds().Corners()) {
            const Vec3 seen = camera.WorldToScreenPoint(corner);
            // Depth is tested as well, because a point behind the camera can still project to a
            // position inside the rectangle.
            if (seen.z <= 0 || !free.Contains(Vec2(seen))) return false;
        }
        return true;
    };
    const Bounds box = (*femur)->MeshRenderer().WorldBounds();
    // Four tenths of the height below the centre is a tenth above the lower end. A box 0.5 high
    // and centred at 1.0 ends at 0.75, and the pointer aims at 0.8.
    const Vec3 knee = box.Center() + Vec3(0, -0.4f * box.Size().y, 0);
    Do(fmt::format("aim point {} {} {}\npress MouseMiddle\nwait 2\nexpect under structure \"Left femur\" Carrier",
                   knee.x, knee.y, knee.z));
    EXPECT_TRUE(wholeInView());
    Do("release MouseMiddle\nwait 1");
    // Checked a second time, since letting go of the button must not carry the bone out of view
    // either.
    EXPECT_TRUE(wholeInView());
}

TEST_F(BindingsTest, TheStickTeleportsOnceThePreferenceSaysSo) {
    Start("device simulated");
    // Both values are expected to teleport: the player stays put while the stick is pushed and
    // moves only once it is centred.
    for (const int value : {0, 2}) {
        Prefs().SetInt(Presenters::PlayerHandlerExtensions::MovementTypeKey, value);
        Do(R"(wait 0.6
              remember Player
              turn right to 60 0 0
              axis right.stick 0 1
              wait 0.3
              expect not moved Player
              axis right.stick 0 0
              wait 0.5
              expect moved Player by 0.3)");
    }
    // With 1 the stick moves the player while it is held, so the distance is checked before the
    // stick is ever centred.
    Prefs().SetInt(Presenters::PlayerHandlerExtensions::MovementTypeKey, 1);
    Do("wait 0.6\nremember Player\nturn right to 0 0 0\naxis right.stick 0 -1\nwait 0.5\nexpect moved Player by 0.7");
}

/// In a headset with the left hand's X, which lights its line, or at a desk with the pointer key, which lights the
/// cursor.
class LaserPointerTest : public BindingsTest, public testing::WithParamInterface<bool> {};

TEST_P(LaserPointerTest, LightsWhileHeldAndObeysTheInteractionSwitch) {
    const bool inHeadset = GetParam();
    Start(inHeadset ? "device simulated" : "");
    InputHandler& input = *OsmiraPlayerHandler::Instance()->InputHandler();
    const Ref<VrRaycast> ray = (inHeadset ? input.LeftHand()->Source() : input.Gaze()).Raycast();
    // The two runs watch different renderers, the line of the left hand's ray or the mesh of the
    // gaze ray's cursor, so the common base type holds either.
    const Ref<Renderer> shown = inHeadset ? Ref<Renderer>(ray->LineRenderer()) : ray->Cursor()->Get<MeshRenderer>();
    // Taken before the key is touched, this is the unlit look. The test sees the light only as a
    // change of material.
    const auto plain = shown->SharedMaterial();
    const std::string key = inHeadset ? "left.x" : std::string(Presenters::DeskKeys::Point.label);
    Do("press " + key + "\nwait 0.1");
    EXPECT_NE(shown->SharedMaterial(), plain);
    Do("release " + key + "\nwait 0.1");
    EXPECT_EQ(shown->SharedMaterial(), plain);
    // The key is up at this point, so the press that follows is a new one made with the switch
    // off.
    Switches().InteractionEnabled().SetValue(false);
    Do("press " + key + "\nwait 0.1");
    EXPECT_EQ(shown->SharedMaterial(), plain);
}

INSTANTIATE_TEST_SUITE_P(, LaserPointerTest, testing::Bool(),
                         [](const auto& row) { return row.param ? "Headset" : "Desk"; });

TEST_F(BindingsTest, TheRadialMenuUndoesRedoesAndReturnsAll) {
    Start("device simulated");
    Switches().HighlightEnabled().SetValue(true);
    // The two clicks give two highlights. Touching the pad at x -0.8 picks Undo on the left, and
    // pressing the pad there takes one back, from 2 to 1.
    Do(R"(controllers wand
          wait until under "Radial menu" Right/Controller
          click structure "Left femur"
          click structure "Right femur"
          axis right.touchpad -0.8 0.1
          press right.touchpad.touch
          wait 0.5
          expect text Undo
          expect scale "Radial menu" 1
          tap right.touchpad)");
    EXPECT_EQ(Highlighted(), 1u);
    const char* redo =
        "axis right.touchpad 0.8 0.1\npress right.touchpad.touch\nwait 0.1\nexpect text Redo\ntap right.touchpad";
    // The same lines run twice, first with interaction off and then with it on, so the only
    // difference between staying at 1 and rising to 2 is the switch.
    Switches().InteractionEnabled().SetValue(false);
    Do(redo);
    EXPECT_EQ(Highlighted(), 1u);
    Switches().InteractionEnabled().SetValue(true);
    Do(redo);
    EXPECT_EQ(Highlighted(), 2u);

    // Undo is picked while interaction is still on, so that only the press meets the closed
    // switch.
    Do("axis right.touchpad -0.8 0.1\npress right.touchpad.touch\nwait 0.1");
    Switches().InteractionEnabled().SetValue(false);
    Do("tap right.touchpad");
    Switches().InteractionEnabled().SetValue(true);
    BecomeStudent();
    Do("hold right.touchpad 1.5");
    LeaveRoom();
    // One check covers both refusals, the tap with interaction off and the long hold as a client.
    // Either would have lowered the count.
    EXPECT_EQ(Highlighted(), 2u);

    // The press takes one step back, from 2 to 1, while the dial shows the progress of the hold.
    // Between 1 and 1.5 seconds the hold completes: the progress disappears and the last highlight
    // goes too.
    Do("press right.touchpad\nwait 1\nexpect active Dial/Progress\nexpect text Undo");
    EXPECT_EQ(Highlighted(), 1u);
    Do("wait 0.5\nexpect not active Dial/Progress\nrelease right.touchpad");
    EXPECT_EQ(Highlighted(), 0u);
    Do("release right.touchpad.touch\nwait 0.4\nexpect scale \"Radial menu\" 0");
}

using RadialMenuTest = Testing::WorldTest;

TEST_F(RadialMenuTest, EachSideOfThePadPicksItsSectorAndNamesItInEveryLanguage) {
    Scenes::EnsureApplicationNode();
    Node& root = Scenes::AddRadialMenu(NewNode("Holder"));
    auto& menu = *root.Get<RadialMenu::RadialMenu>();
    RunFrames(2);
    menu.ShowMenu();
    // Left and up belong to sector 0, right and down to sector 1. The border between the two
    // therefore passes somewhere between up and right, and between down and left.
    const std::pair<Vec2, std::size_t> touches[]{{{-1, 0}, 0}, {{1, 0}, 1}, {{0, 1}, 0}, {{0, -1}, 1}};
    for (const auto language : Localization::AllLanguages) {
        OsmiraSettings::SettingsManager::SetLanguage(language);
        for (const auto& [touch, sector] : touches) {
            menu.HoverButton(RadialMenu::RadialMenuController::CalculateAngle(touch));
            EXPECT_EQ(menu.CurrentHover(), sector);
            // A frame has to pass after the hover, so that the texts are read as they stand for
            // the new sector and language.
            RunFrames();
            // A text that still starts with Radial_ is a key that was not translated, and one that
            // does not fit is too long for its place in that language.
            for (const auto& text : root.GetAllInChildren<Ui::Text>())
                EXPECT_TRUE(text->Layout().fits && !text->GetText().starts_with("Radial_")) << text->GetText();
        }
    }
}

TEST_F(RadialMenuTest, ItsKeysFlyOutToTheirSidesAsItOpensAndHomeAsItCloses) {
    Scenes::EnsureApplicationNode();
    Node& root = Scenes::AddRadialMenu(NewNode("Holder"));
    auto& menu = *root.Get<RadialMenu::RadialMenu>();
    Node &dial = *root.FindChild("Dial"), &undo = *root.FindChild("Undo place"), &redo = *root.FindChild("Redo place");
    RunFrames(2);
    // Measures in the dial's own space, so the expected offsets hold wherever the holder stands.
    const auto onDial = [&dial](const Node& key) { return dial.InverseTransformPoint(key.Position()); };
    // The second round opens from what the first closing left behind, so it fails if closing does
    // not bring the keys back to a state they can open from.
    for (int opening = 0; opening < 2; ++opening) {
        menu.ShowMenu();
        // Long enough for the flight to be over, as the checks below are for where the keys end up
        // and not for the way there.
        RunFor(0.7s);
        EXPECT_THAT(onDial(undo), Testing::Near(Vec3(-128, 0, 0), 0.5f));
        EXPECT_THAT(onDial(redo), Testing::Near(Vec3(128, 0, 0), 0.5f));
        EXPECT_EQ(redo.LocalScale(), Vec3(1));
        menu.HideMenu(true);
        RunFor(0.7s);
        EXPECT_EQ(undo.LocalPosition(), Vec3(0));
        EXPECT_EQ(undo.LocalScale(), Vec3(0));
    }
}

TEST(SubpartTexel, StaysOnTheBorderThatTheCoordinateHasPassed) {
    // Two texels side by side, told apart by their red: 10 on the left, 20 on the right.
    const Texture texture({.width = 2, .height = 1, .wrap = TextureWrap::Repeat}, {10, 0, 0, 255, 20, 0, 0, 255});
    // Within the texture, 0.49 times 2 is 0.98 and falls in texel 0, while 0.5 times 2 is 1 and
    // falls in texel 1. Outside it the lookup must stay at the near border although the texture
    // repeats: wrapping would turn -0.3 into 0.7 and give 20, and 1.2 into 0.2 and give 10. At
    // exactly 1 it must give the last texel, not start over at the first.
    for (const auto& [u, red] : {std::pair{-0.3f, 10}, {0.49f, 10}, {0.5f, 20}, {1.f, 20}, {1.2f, 20}})
        EXPECT_EQ(OsmiraVrRaycast::TexelAt(texture, {u, 1}).r, red) << u;
}

} // namespace
