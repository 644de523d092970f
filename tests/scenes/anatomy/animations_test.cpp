/*
 * Opens the animations panel over an empty body and checks which model plays, how its clip runs
 * and when the body is hidden. Offline, the panel's Cmd calls and its buttons act on the model
 * here. In a room they only go to the relay, and the model changes when SpawnAnimation and the Set
 * methods are called with what the room has broadcast. Models load over several frames, so the
 * tests run the world before they look at one.
 */
#include "anatomy/animations/animation_item_instance.h"
#include "anatomy/container/interactive_system_container.h"
#include "engine/animation/animator.h"
#include "engine/net/session.h"
#include "engine/ui/controls/slider.h"
#include "scenes/presentation/animations_panel.h"
#include "support/anatomy_test.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using Views::UI::InteractiveUIElement;

/// The panel with an empty node for a body. Its table has a last row whose model the pack lacks.
class AnimationsTest : public Testing::AnatomyTest {
protected:
    AnimationsPanelController& AddPanel() {
        auto rows = Service<Database::CurrentContent>().Pack().ReadAnimations().Rows();
        // Being in the table, this name passes the check for unknown names and fails only at the
        // load; it also gives the paging test a row that is not on the first page.
        rows.push_back({999, "missing"});
        auto& container = body.Parent()->Add<Systems::InteractiveSystemContainer>({.systems = body});
        return Scenes::AddAnimationsPanel(world->ActiveScene(), container,
                                          Database::SerializableAnimationDatabase(rows))
            .controller;
    }
    void Open() {
        panel.SetAnimationPanelActive(true);
        // Opening chooses the first row by itself, but its model comes some frames later;
        // Playing() must not be called before, as it dereferences the current animation.
        RunUntil([this] { return bool(panel.CurrentAnimation()); });
    }
    Node& Widget(const char* name) { return *panel.GetNode().FindChild(name); }
    void Click(const char* name) {
        RunFor(500ms);
        Widget(name).Get<InteractiveUIElement>()->OnClick();
    }
    Animator& Playing() { return panel.CurrentAnimation()->Animator(); }
    static std::vector<std::string> Models() {
        std::vector<std::string> names;
        for (const auto& model : FindAll<AnimationItemInstance>()) names.push_back(model->AnimationId());
        return names;
    }

    // Must stay above `panel`: members are initialized in the order of their declaration, and
    // AddPanel already uses `body`.
    Node& body = NewNode("Container").AddChild("Body");
    AnimationsPanelController& panel = AddPanel();
};

using testing::ElementsAre;

TEST_F(AnimationsTest, PlaysToAndFroEvenThroughALongFrame) {
    Open();
    EXPECT_FALSE(body.IsActiveSelf());
    RunUntil([this] { return Playing().NormalizedTime() > 0.99f; });
    // The clip is within a hundredth of its end here, so a step of 300 ms can overshoot it in one
    // go. It must still come back to the start and then rise past the middle again.
    for (int i = 0; i < 2; ++i) world->Step(300ms);
    RunUntil([this] { return Playing().NormalizedTime() < 0.05f; });
    RunUntil([this] { return Playing().NormalizedTime() > 0.5f; });
    EXPECT_NEAR(Widget("Time").Get<Ui::Slider>()->Value(), 0.5f, 0.05f);
}

TEST_F(AnimationsTest, KeepsTheSpeedOverAPauseAndScrubbingPauses) {
    Open();
    Click("Fast");
    EXPECT_EQ(Playing().Speed(), 2);

    Widget("Time").Get<Ui::Slider>()->SetValue(0.75f);
    // Choosing a speed while paused does not start the clip: it stays at 0 and at exactly 0.75,
    // even over the half second that Click waits. The choice is kept, and Play takes it up as 0.5.
    Click("Slow");
    EXPECT_EQ(Playing().Speed(), 0);
    EXPECT_EQ(Playing().NormalizedTime(), 0.75f);
    Click("Play");
    EXPECT_EQ(Playing().Speed(), 0.5f);
}

TEST_F(AnimationsTest, PagesStopAtBothEnds) {
    Open();
    // `first` tells whether the first page shows after the click. Previous on the first page and
    // the second Next on the last one change nothing, so the pages do not wrap round.
    for (const auto& [key, first] :
         {std::pair("Previous", true), {"Next", false}, {"Next", false}, {"Previous", true}}) {
        Click(key);
        EXPECT_EQ(Widget("forearmsupination").IsActiveInHierarchy(), first);
        EXPECT_EQ(Widget("missing").IsActiveInHierarchy(), !first);
    }
}

TEST_F(AnimationsTest, OnlyTheLastChoiceShowsAndClosingEndsEvenALoad) {
    Open();
    panel.CmdSpawnAnimation("kneeflexion");
    // Asked for while the model before it is still loading: that load must not add its model when
    // it ends later.
    panel.CmdSpawnAnimation("jawopening");
    RunFor(1s);
    EXPECT_THAT(Models(), ElementsAre("jawopening"));

    panel.CmdSpawnAnimation("kneeflexion");
    panel.SetAnimationPanelActive(false);
    RunFor(1s);
    EXPECT_THAT(Models(), ElementsAre());
    EXPECT_TRUE(body.IsActiveSelf());
}

TEST_F(AnimationsTest, InARoomNothingHappensUntilTheBroadcastComes) {
    struct Relay final : Component, IAnimationRelay {
        std::vector<std::string> sent;
        void CmdSpawnAnimation(const std::string& name) override { sent.push_back(name); }
        void CmdRemoveAnimation() override { sent.emplace_back("remove"); }
        void CmdSetAnimationState(bool) override { sent.emplace_back("state"); }
        void CmdSetAnimationSpeed(float) override { sent.emplace_back("speed"); }
        void CmdSetAnimationTime(float) override { sent.emplace_back("time"); }
    };
    Relay& relay = NewNode("Relay").Add<Relay>();
    panel.SetRelay(relay);
    Service<NetworkSession>().SetMode(SessionMode::Client);
    // Opening sends the first row's name to the relay and does no more, so the body still shows a
    // second later.
    panel.SetAnimationPanelActive(true);
    RunFor(1s);
    EXPECT_TRUE(body.IsActiveSelf());

    // Playing what has come sends nothing back.
    panel.SpawnAnimation("kneeflexion");
    RunFor(1s);
    panel.SetAnimationSpeed(2);
    panel.SetAnimationState(false);
    // Resuming brings back the speed of 2 that was set before the pause.
    panel.SetAnimationState(true);
    EXPECT_EQ(Playing().Speed(), 2);
    panel.SetAnimationPanelActive(false);
    // Closing has only asked for the removal; without a broadcast the model stays.
    EXPECT_THAT(Models(), ElementsAre("kneeflexion"));
    EXPECT_THAT(relay.sent, ElementsAre("forearmsupination", "remove"));
}

TEST_F(AnimationsTest, RefusesAnUnknownNameAndShowsTheBodyAfterAFailedLoad) {
    Open();
    Testing::ExpectError("no animation named");
    // A name that the table lacks is refused before the running animation is touched, so the first
    // model is still there.
    panel.SpawnAnimation("../Tables/Subparts");
    EXPECT_THAT(Models(), ElementsAre("forearmsupination"));

    Testing::ExpectError("could not be loaded");
    panel.SpawnAnimation("missing");
    RunFrames(5);
    // Unlike a refused name, a failed load has already cost the model that was playing, so the
    // body must come back or nothing would show.
    EXPECT_THAT(Models(), ElementsAre());
    EXPECT_TRUE(body.IsActiveSelf());
}

} // namespace
