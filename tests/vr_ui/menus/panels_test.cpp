/*
 * Runs the menu panels on simulated time: tips that change by themselves, panels that fold their
 * keys in and out, and a title row that slides from page to page. The tests start a movement, let
 * a little more than its duration pass and compare positions, activity and gaze counts. Some act
 * again before a movement has ended, to show that it can be turned round.
 */
#include "engine/ui/layout/layout_group.h"
#include "support/world_test.h"
#include "vr_ui/menus/panels/menu_panel.h"
#include "vr_ui/menus/panels/tips_display.h"
#include "vr_ui/menus/panels/title_menu_panel.h"
#include "vr_ui/widgets/base/interactive_ui_element_reference.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using namespace Views::UI;
using enum Localization::LocalizationLanguage;
using PanelsTest = Testing::WorldTest;

TEST_F(PanelsTest, TipsAreEnglishUnlessTheirLanguageHasItsOwnAndStayToBeRead) {
    auto& text = Ui::AddRect(NewNode("Tips"), "Text").Add<Ui::Text>();
    auto& tips = text.GetNode().Add<TipsDisplay>(
        {.text = text, .textFiles = {{EN, "a tip of five words"}, {SK, "rada"}}, .showOnEnable = false});
    // 1 selects the Slovak tip, 3 has no tips of its own here and 99 is no language, so both of
    // these fall back to English. No frame runs inside the loop, so the waiting below starts with
    // the last tip, the one of five words.
    for (const auto& [stored, expected] :
         {std::pair(1, "rada"), {3, "a tip of five words"}, {99, "a tip of five words"}}) {
        Prefs().SetInt("uiLang", stored);
        tips.LoadData();
        tips.StartDisplayng();
        EXPECT_EQ(text.GetText(), expected);
    }

    // Emptying the text reveals the next tip: it is still empty after 2.9 seconds and filled by
    // 3.1, so a tip of five words stays for about three seconds.
    text.SetText("");
    RunFor(2.9s);
    EXPECT_EQ(text.GetText(), "");
    RunFor(0.2s);
    EXPECT_NE(text.GetText(), "");

    text.SetText("");
    tips.StopShowingTips();
    // Longer than the three seconds after which another tip would have appeared.
    RunFor(4s);
    EXPECT_EQ(text.GetText(), "");
}

TEST_F(PanelsTest, AFoldOutPanelClosesItsNestedOnesAndCanReopenWhileClosing) {
    auto& opener = NewNode("Opener").Add<InteractiveMenuToggle>({.pressed = true});
    Node& outer = Instantiate("Outer", [&](Node& panel) {
        panel.Add<MenuPanel>({});
        panel.AddChild("Key").SetLocalPosition({10, 0, 0}).Add<InteractiveUIElement>();
        Node& inner = panel.AddChild("Inner");
        inner.Add<MenuPanel>({.handler = opener});
        inner.AddChild("Inner key").Add<InteractiveUIElement>();
    });
    MenuPanel &panel = *outer.Get<MenuPanel>(), &inner = *outer.FindChild("Inner")->Get<MenuPanel>();
    // Nobody has opened the panel, so it folds itself up first: its key moves from 10 to 0 and the
    // node is switched off.
    RunFor(1.1s);
    EXPECT_FALSE(outer.IsActiveSelf());
    EXPECT_EQ(outer.Child(0).LocalPosition().x, 0);

    opener.SetIsOn(true);
    panel.OpenPanel();
    inner.OpenPanel();
    RunFor(1.1s);
    panel.ClosePanel(false);
    RunFor(0.2s);
    // Comes while the key is still on its way in. The panel has to remember 10 as the key's open
    // place; taking the place where it finds the key would leave it short.
    panel.OpenPanel();
    RunFor(1.1s);
    EXPECT_TRUE(outer.IsActiveSelf());
    EXPECT_EQ(outer.Child(0).LocalPosition().x, 10);
    EXPECT_FALSE(inner.GetNode().IsActiveSelf());
    // Closing the inner panel also switches off the toggle it was given as its handler.
    EXPECT_FALSE(opener.IsOn());
}

TEST_F(PanelsTest, FramedKeysUnfoldToWhereTheLayoutPutsThemNow) {
    Node& column = Ui::AddRect(NewNode("Menu"), "Column", {.size = {100, 100}});
    column.Add<Ui::LinearLayout>({.vertical = true, .align = Align::Top});
    // Returns the frame and not the key inside it. The layout places the frames, so these are what
    // the panel moves.
    const auto key = [&](std::string name) -> Node& {
        Node& frame = Ui::AddRect(column, name + " edge", {.size = {0, 40}});
        frame.Add<InteractiveUiElementReference>(Ui::AddRect(frame, name).Add<InteractiveUIElement>());
        return frame;
    };
    Node &upper = key("Upper"), &lower = key("Lower");
    column.Get<Ui::RectTransform>()->UpdateLayout();
    // Read after the layout has run and before the panel exists, while the upper frame is still in
    // its place.
    const Vec2 top = upper.Get<Ui::RectTransform>()->PlacedAt();
    auto& panel = column.Add<MenuPanel>({.startPosition = {-80, 0, 0}, .duration = 0.5s});
    RunFor(0.6s);
    ASSERT_FALSE(column.IsActiveSelf());
    EXPECT_EQ(lower.LocalPosition(), Vec3(-80, 0, 0));

    // A key that goes while the panel is closed leaves its place to the next.
    upper.SetActive(false);
    // The goal is worked out on opening: with the upper frame hidden, the lower one must head for
    // `top` and not for its own former place.
    panel.OpenPanel();
    RunFor(0.1s);
    EXPECT_TRUE(panel.Moving());
    EXPECT_LT(lower.LocalPosition().x, top.x);
    RunFor(0.5s);
    EXPECT_EQ(lower.LocalPosition(), Vec3(top, 0));
}

TEST_F(PanelsTest, TheTitleRowTurnsPagesWithinItsEndsAndClicksTheLitButton) {
    Node& row = NewNode("Row");
    auto &first = row.AddChild("First").Add<InteractiveMenuButton>({}),
         &last = row.AddChild("Last").Add<InteractiveMenuButton>({});
    auto& panel = row.Add<TitleMenuPanel>({.windowWidth = 100, .buttons = {first, last}});
    const Testing::Recorder clicks(last.OnClickAsObservable());
    panel.Enable();
    // The row has two pages, so the first turn reaches the last one and the second must change
    // nothing.
    for (int turn = 0; turn < 2; ++turn) {
        panel.Next();
        RunFor(0.6s);
    }
    panel.Select();
    RunFor(0.6s);
    EXPECT_EQ(row.LocalPosition(), Vec3(-150, 150, 0));
    EXPECT_EQ(std::pair(first.GazeCount(), last.GazeCount()), std::pair(0u, 1u));

    panel.Enter();
    // No frame runs between these two calls, so the final position has to reflect both: the row
    // lowered again and one page back, at 0.
    panel.Back();
    panel.Prev();
    RunFor(0.6s);
    EXPECT_EQ(clicks.values.size(), 1u);
    EXPECT_EQ(row.LocalPosition(), Vec3(0));
    EXPECT_EQ(std::pair(first.GazeCount(), last.GazeCount()), std::pair(1u, 0u));
}

} // namespace
