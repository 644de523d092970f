/*
 * Checks the info bubble, the locking of the item tools, the highlight's pulse and the text that
 * follows the body's gender. The bubble tests hand over actions that write their names into a
 * list, so that the list shows which ran and in what order. The other tests build their small
 * scene themselves or load the anatomy, and let time run before they look.
 */
#include "anatomy/presentation/gender_change_text.h"
#include "anatomy/presentation/highlight_item.h"
#include "anatomy/presentation/info_buble_handler.h"
#include "anatomy/presentation/item_functions_manager.h"
#include "engine/render/camera.h"
#include "support/anatomy_test.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/screen/interactive_toggle_2d.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using testing::ElementsAre;

class InfoBubbleTest : public Testing::AnatomyTest {
protected:
    InfoBubbleTest() { Scenes::AddPlayerRig(world->ActiveScene(), {.pose = Scenes::MainSceneStart}); }

    // Also finds a key that is switched off, so a test can check that it is.
    Views::UI::InteractiveMenuButton& Key(const char* name) {
        return *bubble.GetNode().FindChild(name)->Get<Views::UI::InteractiveMenuButton>();
    }
    void Click(const char* name) {
        RunFor(500ms);
        Key(name).OnClick();
    }
    InfoBubleHandler::Action Note(std::string what) {
        return [this, what] { done.push_back(what); };
    }

    InfoBubleHandler& bubble = *InfoBubleHandler::Instance();
    std::vector<std::string> done;
};

TEST_F(InfoBubbleTest, AMessageIsTranslatedPlacedAndTimed) {
    bubble.DisplayModalInfoBubble("Not a key", 1s, Note("replaced"));
    EXPECT_EQ(bubble.TextBubble().GetText(), "Not a key");
    // Takes the place of the message above, whose action must not run: the list at the end holds
    // only the second one's.
    bubble.DisplayModalInfoBubble("btn_no", 2s, Note("exit"));
    EXPECT_EQ(bubble.TextBubble().GetText(), "No");
    const Vec3 ahead = Camera::Main()->GetNode().TransformPoint({0, 0, 0.75f});
    EXPECT_LT(glm::distance(bubble.GetNode().Position(), ahead), 1e-4f);

    // 1.9 s and then 2.1 s lie on either side of the 2 s limit. The first message's limit of 1 s
    // passes too, and must not close the second.
    RunFor(1900ms);
    EXPECT_TRUE(bubble.IsActiveAndEnabled());
    EXPECT_FALSE(Key("Yes").IsActiveAndEnabled());
    RunFor(200ms);
    EXPECT_FALSE(bubble.IsActiveAndEnabled());
    EXPECT_THAT(done, ElementsAre("exit"));
}

TEST_F(InfoBubbleTest, EachQuestionRunsOnlyItsOwnActions) {
    bubble.DisplayInfoBuble("First", Note("yes 1"), Note("no 1"), 0s, false, "OK");
    bubble.DisplayInfoBuble("Second", Note("yes 2"), Note("no 2"), 0s, false, " ");
    // A blank caption falls back to the usual one, and the first question's OK must not linger.
    EXPECT_EQ(Key("Yes").Text()->GetText(), "Yes");
    Click("Yes");
    // Yes has run its action but No still answers, and it is No that closes the bubble.
    Click("No");
    EXPECT_FALSE(bubble.IsActiveAndEnabled());

    bubble.DisplayInfoBuble("Third", {}, Note("time-out"), 1s);
    RunFor(3s);
    // When the time is up the action runs, but the question stays open until the next one takes
    // its place.
    EXPECT_TRUE(bubble.IsActiveAndEnabled());
    bubble.DisplayInfoBuble("Without an action", {}, {}, 0s, true);
    Click("No");
    EXPECT_FALSE(bubble.IsActiveAndEnabled());
    EXPECT_THAT(done, ElementsAre("yes 2", "no 2", "time-out"));

    // The action opens a new message from within the click, and the closing of the old question
    // must not shut the new one.
    bubble.DisplayInfoBuble("Asks again", {}, [this] { bubble.DisplayModalInfoBubble("Next", 1s); });
    Click("No");
    EXPECT_TRUE(bubble.IsActiveAndEnabled());
}

using PresentationTest = Testing::AnatomyTest;

TEST_F(PresentationTest, OneItemFunctionLocksTheOthers) {
    std::vector<Ref<UI::InteractiveToggle2D>> toggles;
    for (int i = 0; i < 4; ++i) {
        Node& node = Ui::AddRect(NewNode("Panel"), "Toggle");
        toggles.emplace_back(node.Add<UI::InteractiveToggle2D>({.toggle = node.Add<Ui::Toggle>(Ui::Toggle::Setup{})}));
    }
    auto& manager = NewNode("Functions").Add<ItemFunctionsManager>({toggles[0], toggles[1], toggles[2], toggles[3]});
    const auto freeAfter = [&](bool fade) {
        toggles[2]->Toggle().SetIsOn(fade);
        RunFrames(2);
        std::vector<bool> free;
        for (const auto& toggle : toggles) free.push_back(toggle->Toggle().IsInteractable());
        return free;
    };
    // The tool that is on stays free, since it has to be possible to switch it off; the other
    // three are locked.
    EXPECT_THAT(freeAfter(true), ElementsAre(false, false, true, false));
    EXPECT_THAT(freeAfter(false), testing::Each(true));
    EXPECT_THROW(manager.SetToggles(ItemFunctionsManager::ItemFunctionState(5)), std::out_of_range);
}

TEST_F(PresentationTest, TheHighlightPulsesUntilStopped) {
    Node& node = NewNode("Overlay");
    auto& renderer = node.Add<MeshRenderer>(nullptr, Material::Unlit(Colors::Black));
    auto& highlight = node.Add<HighlightItem>();
    const auto redAfter = [&](Instant time) {
        RunFor(time);
        return renderer.OwnMaterial()->Color().r;
    };
    highlight.StartAnimation(Colors::Red, PropertyId::MainColor(), 0.5s);
    // The samples fall at 1, 2.5 and 3.5 s, then at 4.5, 6 and 7 s, then at 8, 9.5 and 10.5 s, so
    // the dark moments come 3.5 s apart.
    for (int pulse = 0; pulse < 3; ++pulse) {
        EXPECT_NEAR(redAfter(1s), 1, 0.05f);
        EXPECT_NEAR(redAfter(1500ms), 0, 0.05f);
        EXPECT_NEAR(redAfter(1s), 1, 0.05f);
    }
    highlight.StopAnimation();
    // This is 13 s after the start, when a pulse still running would be dark again as at 9.5 s.
    // Red shows that it has stopped.
    EXPECT_NEAR(redAfter(2500ms), 1, 0.05f);
}

TEST_F(PresentationTest, AGenderTextFollowsTheDatabase) {
    Ref<Ui::Text> text;
    // The reference is filled while the scene is being set up, so the text can be read once this
    // call is done.
    LoadAnatomy([&](Scene& scene, Presenters::AnatomyPresenter& anatomy) {
        Node& node = scene.AddNode("Text");
        text = Ui::AddWorldText(node, {}, {});
        node.Add<GenderChangeText>(
            {.maleText = "Menu_Male", .femaleText = "Menu_Female", .text = text, .anatomyPresenter = anatomy});
    });
    // The text follows the database some frames later, so the test waits for it and does not look
    // at once.
    RunUntil([&] { return text->GetText() == "Male"; });
    Anatomy().CmdToggleDatabaseTypeAsync(Database::DatabaseType::Female);
    RunUntil([&] { return text->GetText() == "Female"; });
}

} // namespace
