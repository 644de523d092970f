/*
 * Tests the pieces of the VR shell one at a time: environment and lighting scenes, modal messages,
 * the loading text, the console menu, range slider labels, avatar visibility and the main light. A
 * test builds the few nodes it needs in the fixture's world, adds the component under test, lets
 * frames or time run, and reads the nodes back. Much of the behaviour appears only once frames
 * have run, so the order of acting, running and checking matters. Room and Member play a room and
 * its players; the avatar handlers are given their member but not the room, which the tests add to
 * the world before any player.
 */
#include "engine/devices/xr.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "scenes/kit/kit.h"
#include "scenes/shell/loading_overlay.h"
#include "support/anatomy_test.h"
#include "vr_shell/components/avatar_visibility_handler.h"
#include "vr_shell/components/headset_loss_notice.h"
#include "vr_shell/components/main_light_reparent.h"
#include "vr_shell/components/range_slider_value_display.h"
#include "vr_shell/environments/osmira_scene_presenter.h"
#include "vr_shell/main_menu/room_menu.h"
#include "vr_shell/messages/modal_handler.h"
#include "vr_shell/start_menu/ps4_menu_ui_presenter.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using testing::ElementsAre, testing::HasSubstr;
using Views::EnvironmentType;

class ShellTest : public Testing::AnatomyTest {
protected:
    // Runs two frames first, so that loads and unloads asked for just before have taken effect. A
    // call therefore also moves the world on, which matters where a test reads the sky straight
    // after it.
    std::vector<std::string> LoadedNames() {
        RunFrames(2);
        std::vector<std::string> names;
        // Scenes without a name are left out, so the result can be compared with exactly the
        // scenes a test asked for.
        for (const auto& scene : world->LoadedScenes())
            if (!scene->Name().empty()) names.push_back(scene->Name());
        return names;
    }
};

TEST_F(ShellTest, EnvironmentsComeWithTheirSkyAndGoEvenBeforeTheyHaveLoaded) {
    using namespace Utilities::SceneEnvironmentAssetExtensions;
    const auto environments = Scenes::SceneEnvironments();
    // None is no scene to load, so the call gives back nothing that could be awaited, and the
    // active type stays None.
    EXPECT_FALSE(LoadSceneAdditive(*environments, EnvironmentType::None));
    EXPECT_EQ(GetActiveEnviromentType(*environments), EnvironmentType::None);

    // This load is deliberately not awaited: the unload comes while it is still under way. If the
    // unload missed such a scene, Operation would turn up beside Andromeda in the list below.
    LoadSceneAdditive(*environments, EnvironmentType::Operation);
    UnloadAdditiveScenes(*environments);
    Await(*LoadSceneAdditive(*environments, EnvironmentType::Andromeda));
    EXPECT_THAT(LoadedNames(), ElementsAre("Andromeda"));
    EXPECT_EQ(GetActiveEnviromentType(*environments), EnvironmentType::Andromeda);
    EXPECT_EQ(GetCurrentActiveAdditiveScene(*environments), world->FindScene("Andromeda"));
    // The sky belongs to the scene's own entry in sceneFields. Andromeda's is the last one, so
    // back() must be the entry in use.
    EXPECT_EQ(Service<Graphics>().Skybox(), environments->sceneFields.back().skybox);
}

TEST_F(ShellTest, TheClosedTheatreDrawsNoSkyUntilItGoes) {
    using namespace Utilities::SceneEnvironmentAssetExtensions;
    const auto environments = Scenes::SceneEnvironments();
    Await(*LoadSceneAdditive(*environments, EnvironmentType::Operation));
    EXPECT_EQ(Service<Graphics>().Skybox(), nullptr);

    UnloadAdditiveScenes(*environments);
    EXPECT_THAT(LoadedNames(), ElementsAre());
    // Checked apart from the comparison below, which would also pass if both skies were null. With
    // Operation gone, the sky of the first entry is back.
    ASSERT_TRUE(Service<Graphics>().Skybox());
    EXPECT_EQ(Service<Graphics>().Skybox(), environments->sceneFields.front().skybox);
}

TEST_F(ShellTest, LightingScenesTakeTurnsOnlyWhereTheyAreUsed) {
    using Presenter = Presenters::OsmiraScenePresenter;
    // The world already holds a presenter, and with that one there is no lighting scene to load,
    // so the call returns false. It is destroyed next, so that the static calls reach the
    // presenter set up here.
    EXPECT_FALSE(Presenter::LoadAntMode());
    Find<Presenter>()->Destroy();
    // Empty scenes are enough, since only their names are checked.
    for (const char* name : {"Day", "Ant"}) world->RegisterScene(name, [](Scene&) {});
    NewNode("Scenes").Add<Presenter>(
        {.lightMain = {.scenePath = "Day"}, .lightAntman = {.scenePath = "Ant"}, .useLightProbesScenes = true});
    RunFrames();

    Presenter::LoadNormal();
    // Exactly one name is expected each time: loading Ant must also unload Day, or both would be
    // listed.
    EXPECT_THAT(LoadedNames(), ElementsAre("Day"));
    Presenter::LoadAntMode();
    EXPECT_THAT(LoadedNames(), ElementsAre("Ant"));
}

TEST_F(ShellTest, AModalShownAgainWhileItHidesStaysForItsOwnTime) {
    // The viewer stands at the origin and is turned 90 degrees, so looks along +x. That is why the
    // modal is expected 0.75 along x, facing right.
    NewNode("Eyes").SetEulerAngles({0, 90, 0}).Add<Camera>();
    Node& node = NewNode("Modal");
    auto& text = Kit::Caption(Kit::Panel(node, "Panel"), "Text", {});
    auto& modal = node.Add<Utils::ModalHandler>();
    modal.ShowModal("First", true, 1s);
    RunFor(1200ms);
    // The first message had 1 s and is already on its way out at 1.2 s. Showing the second now
    // must cancel that hiding, or its end would switch the node off during the new message.
    modal.ShowModal("Label_Loading", false, 2s);
    RunFor(1900ms);
    EXPECT_TRUE(node.IsActiveSelf());
    // A full scale shows that the interrupted hiding left nothing behind. The text shows that this
    // call, with false as its second argument, looked its key up in the localisation.
    EXPECT_EQ(node.LocalScale().x, 1);
    EXPECT_EQ(text.GetText(), "Loading…");
    EXPECT_THAT(node.Position(), Testing::Near(Vec3(0.75f, 0, 0)));
    EXPECT_THAT(node.Forward(), Testing::Near(Direction::Right));
    // Now 2.6 s after the second call, which leaves 0.6 s for hiding after its 2 s.
    RunFor(700ms);
    EXPECT_FALSE(node.IsActiveSelf());
}

TEST_F(ShellTest, TheUserIsToldWhenTheHeadsetIsLostAndWhenItIsBack) {
    NewNode("Eyes").Add<Camera>();
    Node& node = NewNode("Modal");
    auto& text = Kit::Caption(Kit::Panel(node, "Panel"), "Text", {});
    node.Add<Utils::ModalHandler>();
    NewNode("Services").Add<HeadsetLossNotice>();
    // The reference is bound to the service's own state, so each later assignment to xr is what
    // the components see in the next frames.
    XrState& xr = Service<Xr>().Edit() = XrState::Standing();
    RunFrames(3);
    // A headset that is there from the start is no news: only a change brings up a message.
    EXPECT_FALSE(node.IsActiveSelf());
    // Replaces the whole state, so every other field falls back to its default along with the
    // loss.
    xr = {.lost = true};
    RunFrames(3);
    EXPECT_TRUE(node.IsActiveSelf());
    EXPECT_THAT(text.GetText(), HasSubstr("The lesson goes on here in the window"));
    xr = XrState::Standing();
    RunFrames(3);
    EXPECT_THAT(text.GetText(), HasSubstr("The headset is back"));
}

TEST_F(ShellTest, TheLoadingTextPulsesUntilItIsStopped) {
    auto& overlay = Scenes::AddLoadingOverlay(NewNode("Eyes"));
    const auto text = overlay.GetNode().GetInChildren<Ui::Text>(Inactive::Include);
    overlay.StartLoading(true, "Label_Loading");
    RunFor(700ms);
    // A second start in the middle of a pulse must begin the pulse afresh and not run a second one
    // beside it. The samples below are counted from here: about 0 at 1.52 s, 1 at 3.04 s and 0 at
    // 4.56 s.
    overlay.StartLoading(true, "Label_Loading");
    for (const float alpha : {0, 1, 0}) {
        RunFor(1520ms);
        EXPECT_NEAR(text->Alpha(), alpha, 0.1f);
    }
    overlay.StopLoading();
    RunFor(1s);
    // Read with the node already inactive: stopping fades the text out before it switches the
    // overlay off.
    EXPECT_LT(text->Alpha(), 0.1f);
    EXPECT_FALSE(overlay.GetNode().IsActiveSelf());
}

TEST_F(ShellTest, TheConsoleMenuLoadsItsSceneBehindTheLoadingText) {
    world->RegisterScene("Main", [](Scene&) {});
    Node& node = NewNode("Menu");
    auto& play = Kit::MenuButton(Kit::Panel(node, "Panel"), "Play", {});
    Node& loading = Kit::Surface(node, "Loading").SetActive(false);
    Kit::Caption(loading, "Text", "Label_Loading");
    node.Add<Presenters::Ps4MenuUiPresenter>({.playButton = play, .loadingScreen = loading});
    RunFrames();
    play.OnClick();
    // No frame has run since the click, so the loading screen must come up within the click
    // itself, ahead of the load. LoadedNames then runs the frames in which the scene arrives.
    EXPECT_TRUE(loading.IsActiveSelf());
    EXPECT_THAT(LoadedNames(), ElementsAre("Main"));
}

TEST_F(ShellTest, ARangeSliderIsLabelledInItsOwnUnits) {
    Node& panel = Kit::Panel(NewNode("Stand"), "Panel");
    auto& slider = Kit::RangeSlider(panel, "Slider", {0, 10});
    std::vector<Ref<Ui::Text>> labels;
    for (int i = 0; i < 7; ++i) labels.push_back(Kit::Caption(panel, "Label", {}));
    // The first two labels follow the handles. The last five are marks at 0, 1/4, 1/2, 3/4 and the
    // whole of the displayed range, whatever the handles do.
    auto& display = panel.Add<Utilities::RangeSliderValueDisplay>(
        {slider, labels[0], labels[1], {0, 1}, true, labels[2], labels[3], labels[4], labels[5], labels[6]});
    // Of the slider's 0 to 10 this is 0.2 and 0.5, the shares that each displayed range below is
    // scaled by.
    slider.SetValues({2, 5});

    // With 0 to 4095 the handles are at 819 and 2047.5, which is rounded to 2048. With 0 to 50 the
    // marks keep 12.5 and 37.5 although whole numbers are asked for. With -1 to 0.5 the upper
    // handle is at -1 + 0.5 * 1.5 = -0.25 and reads -0.3, with one decimal, while the mark at the
    // same value reads -0.25, with two.
    const struct {
        Vec2 range;
        bool whole;
        const char* reads;
    } cases[] = {
        {{0, 4095}, true, "819 2048 0 1024 2048 3071 4095 "},
        {{0, 50}, true, "10 25 0 12.5 25 37.5 50 "},
        {{-1, 0.5f}, false, "-0.7 -0.3 -1 -0.63 -0.25 0.13 0.5 "},
    };
    for (const auto& [range, whole, reads] : cases) {
        display.SetDisplayValueRange(range);
        display.SetOnlyWholeNumbers(whole);
        RunFrames();
        std::string all;
        for (const auto& label : labels) all += label->GetText() + " ";
        EXPECT_EQ(all, reads);
    }

    // Ten slices, of which the range holds the third to the fifth.
    std::vector<Ref<Ui::Text>> counts;
    for (int i = 0; i < 4; ++i) counts.push_back(Kit::Caption(panel, "Count", {}));
    panel
        .Add<Utilities::RangeSliderValueDisplay>({.rangeSlider = slider,
                                                  .minValueText = counts[0],
                                                  .maxValueText = counts[1],
                                                  .valueRange = {0, 10},
                                                  .minValue = counts[2],
                                                  .maxValue = counts[3],
                                                  .countsFromOne = true})
        .SetDisplayValueRange({0, 10});
    RunFrames();
    std::vector<std::string> read;
    for (const auto& label : counts) read.push_back(label->GetText());
    // Counting from one raises the lower ends only: 2 to 5 reads as 3 to 5, and 0 to 10 as 1 to
    // 10. The upper ends already name the last slice.
    EXPECT_THAT(read, ElementsAre("3", "5", "1", "10"));
}

// Only the avatar switch keeps what it is told. The other setters do nothing, and the getters give
// fixed answers.
struct Room final : Component, Presenters::IRoomMenu {
    bool avatars = true;
    bool InteractionEnabled() const override { return true; }
    bool AvatarEnabled() const override { return avatars; }
    std::optional<Views::EnvironmentType> EnvironmentType() const override { return {}; }
    void CmdSetInteractionEnabled(bool) override {}
    void CmdSetAvatarEnabled(bool value) override { avatars = value; }
    void CmdSetEnvironmentType(int) override {}
    bool IsClientReady() const override { return true; }
    bool IsInternetRoom() const override { return false; }
    std::vector<std::string> StudentNames() const override { return {}; }
    void Disconnect() override {}
};

struct Member final : Component, IRoomMember {
    Member(bool local, bool student) : local(local), student(student) {}
    bool IsLocalPlayer() const override { return local; }
    bool IsStudent() const override { return student; }
    bool local, student;
};

TEST_F(ShellTest, OnlyOtherStudentsAvatarsAreSwitchedOff) {
    auto& room = NewNode("Room").Add<Room>();
    // Returns the avatar and not the player, because the avatar is the node that gets switched.
    // The member is added while the handler's setup is being built, so it exists before the
    // handler does.
    const auto join = [](bool local, bool student) -> Node& {
        Node& player = NewNode("Player");
        Node& avatar = player.AddChild("Avatar");
        player.Add<AvatarVisibilityHandler>({.avatar = avatar, .member = player.Add<Member>(local, student)});
        return avatar;
    };
    // The user's own avatar and the teacher's must ignore the switch, though the user is a student
    // too.
    const Node &own = join(true, true), &teacher = join(false, false), &classmate = join(false, true);
    for (const bool shown : {false, true}) {
        room.CmdSetAvatarEnabled(shown);
        RunFrames(2);
        EXPECT_TRUE(own.IsActiveSelf() && teacher.IsActiveSelf());
        EXPECT_EQ(classmate.IsActiveSelf(), shown);
    }
}

TEST_F(ShellTest, AFigureIsNotDrawnWhileItStandsAtTheViewersEyes) {
    auto& room = NewNode("Room").Add<Room>();
    const Vec3 eyes{1, 1.6f, 2};
    NewNode("Eyes").SetPosition(eyes).Add<Camera>(Camera::Setup{});
    struct Figure {
        Node *head, *drawnHead, *body;
        // Needs both parts, so a figure of which only the head or only the body came back does not
        // count as drawn.
        bool Drawn() const { return drawnHead->IsActiveSelf() && body->IsActiveSelf(); }
    };
    const auto join = [](bool student) {
        Node& player = NewNode("Player");
        Node& rig = player.AddChild("Rig");
        Node& head = rig.AddChild("Head");
        Node& body = player.AddChild("Avatar");
        Node& drawnHead = head.AddChild("Avatar head");
        player.Add<AvatarVisibilityHandler>({.avatar = rig,
                                             .avatarBody = body,
                                             .member = player.Add<Member>(false, student),
                                             .head = head,
                                             .headFigure = drawnHead});
        return Figure{&head, &drawnHead, &body};
    };
    const Figure teacher = join(false), classmate = join(true);
    // Where its eyes are from the viewer's: gathered at them, within arm's reach, or a step away.
    const struct {
        // The distances are 0, about 0.44, 0.6 and 0.45, so the limit lies between 0.45 and 0.6.
        // The last one is straight down, which shows that height counts as well.
        Vec3 offset;
        bool drawn;
    } places[] = {{{0, 0, 0}, false}, {{0.3f, -0.1f, 0.3f}, false}, {{0, 0, 0.6f}, true}, {{0, -0.45f, 0}, false}};
    for (const auto& [offset, drawn] : places) {
        for (const Figure& figure : {teacher, classmate}) figure.head->SetPosition(eyes + offset);
        RunFrames(2);
        EXPECT_EQ(teacher.Drawn(), drawn) << offset.x << " " << offset.y << " " << offset.z;
        EXPECT_EQ(classmate.Drawn(), drawn) << offset.x << " " << offset.y << " " << offset.z;
    }
    // A hidden student stays hidden when it steps aside, and comes back whole.
    room.CmdSetAvatarEnabled(false);
    classmate.head->SetPosition(eyes + Vec3(0, 0, 2));
    RunFrames(2);
    EXPECT_FALSE(classmate.body->IsActiveSelf());
    room.CmdSetAvatarEnabled(true);
    RunFrames(2);
    EXPECT_TRUE(classmate.Drawn());
}

TEST_F(ShellTest, TheMainLightMovesUnderItsNewParentOrIsMissed) {
    // Meant for the first component below, whose tag "Sun" matches no light. It reports the error
    // and leaves the light for the second one.
    Testing::ExpectError("No Main light found!");
    Node& light = NewNode("Room").AddChild("MainLight").SetPosition({1, 2, 3});
    light.Add<Light>();
    Node& holder = NewNode("Holder").SetEulerAngles({0, 90, 0});
    holder.Add<MainLightReparent>({.lightParent = holder, .mainLightTag = "Sun"});
    holder.Add<MainLightReparent>({.lightParent = holder, .lightRotation = {0, 45, 0}});
    RunFrames();
    EXPECT_TRUE(light.IsUnder(holder));
    // The light gives up its own place at (1, 2, 3) and sits exactly at its new parent.
    EXPECT_EQ(light.LocalPosition(), Vec3());

    // The scene is lit from where the light now stands, and as its parent turns. A drawn frame would tell the light.
    const auto keyFrom = [] {
        World::Current().FlushPoseChanges();
        return Service<Graphics>().Lighting().key.from;
    };
    const Vec3 studio = SceneLighting().key.from;
    // The parent's 90 degrees and the light's own 45 add up to 135. After the turn to -90 they
    // give -45, so the light has kept its local rotation.
    EXPECT_LT(glm::distance(keyFrom(), Euler(0, 135, 0) * studio), 1e-4f);
    holder.SetEulerAngles({0, -90, 0});
    RunFrames();
    EXPECT_LT(glm::distance(keyFrom(), Euler(0, -45, 0) * studio), 1e-4f);
}

} // namespace
