/*
 * Opens a modal dialog in different ways and checks which keys show, what their clicks do and when
 * it closes. The fixture builds the whole node tree, hands its parts to one ModalPanel, and then
 * hides the dialog. The panel and its keys are shared state that outlasts a display, so much of
 * the checking is that nothing from one display leaks into the next.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "mobile_ui/ui/modal_panel.h"
#include "support/world_test.h"
using namespace Engine;

namespace Mobile::UI {
namespace {

/// A dialog of two keys over its background, and a further content with keys of its own.
class ModalPanelTest : public Testing::WorldTest {
protected:
    ModalPanelTest() {
        Node& root = world->ActiveScene().AddNode("Dialog");
        root.Add<Ui::Canvas>({.screenSpace = true});
        background = Key(root, "Background", Colors::Black.WithAlpha(0.5f));
        Node& dialog = Ui::AddRect(root, "Dialog");
        const auto text = [&](Node& parent, const char* name) {
            return Ref<Ui::Text>(Ui::AddRect(parent, name).Add<Ui::Text>());
        };
        first = Key(dialog, "First", Color::Hex(0x336699));
        second = Key(dialog, "Second", Color::Hex(0x993366));
        // The keys, texts and dialog node must exist by now, since the panel receives them when it
        // is added.
        panel = root.Add<ModalPanel>({.text = text(dialog, "Text"),
                                      .title = text(dialog, "Title"),
                                      .button1 = first,
                                      .button2 = second,
                                      .backgroundCancelButton = background,
                                      .button1Text = text(first->GetNode(), "Caption"),
                                      .button2Text = text(second->GetNode(), "Caption"),
                                      .modalPanelObject = dialog});
        // The further content starts beside the dialog and not inside it.
        Node& extra = Ui::AddRect(root, "Extra");
        content = extra.Add<AdditionalContent>({.button = Key(extra, "Yes", Colors::White)});
        dialog.SetActive(false);
        // The frame lets the new components start before a test uses them.
        RunFrames(1);
    }
    static Ref<Ui::Button> Key(Node& parent, const char* name, Color color) {
        Node& node = Ui::AddRect(parent, name);
        // One image serves as the area that takes the pointer and as the graphic that the key
        // tints.
        auto& face = node.Add<Ui::Image>({.color = color, .raycastTarget = true});
        return node.Add<Ui::Button>({.targetGraphic = face});
    }
    // Reads the key's own switch, so a key inside a closed dialog can still count as shown.
    // Whether the dialog is open has to be asked of the panel.
    bool Shown(const Ref<Ui::Button>& button) const { return button->GetNode().IsActiveSelf(); }

    Ref<Ui::Button> background, first, second;
    Ref<ModalPanel> panel;
    Ref<AdditionalContent> content;
};

TEST_F(ModalPanelTest, TheBackgroundClosesWithoutActingAndAKeyActsFirst) {
    EXPECT_EQ(ModalPanel::Instance(), panel);
    // The background lies outside the dialog node, so hiding the dialog does not hide it. The
    // panel has to switch it separately.
    EXPECT_FALSE(Shown(background));
    std::vector<std::string> acted;
    panel->DisplayModalPanel({.Title = "Leave?",
                              .Button1Details = EventButtonDetails{"Yes", [&] { acted.push_back("yes"); }},
                              .Button2Details = EventButtonDetails{"No"}});
    EXPECT_TRUE(panel->IsOpen() && Shown(background) && Shown(first) && Shown(second));
    // A click beside the dialog closes it without running the first key's action, so acted stays
    // empty.
    background->Click();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(Shown(background));
    EXPECT_TRUE(acted.empty());

    panel->DisplayInfo("Saved", [&] { acted.push_back("ok"); });
    // An info dialog has one key, so the second from the earlier display must go.
    EXPECT_FALSE(Shown(second));
    RunFrames(1);
    first->Click();
    // The list holds just "ok": the action from the dismissed dialog did not run along with the
    // new one.
    EXPECT_EQ(acted, std::vector<std::string>{"ok"});
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(ModalPanelTest, ASecondDisplayReplacesTheFirstsKeysActionsAndContent) {
    int firstActions = 0;
    panel->DisplayModalPanel({.Text = "One",
                              .Button1Details = EventButtonDetails{"A", [&] { ++firstActions; }},
                              .Button2Details = EventButtonDetails{"B"},
                              .AdditionalContent = Ref<IAdditionalModalContent>(content)});
    EXPECT_TRUE(content->GetNode().IsActiveSelf());
    // Showing the content moves it from the root into the dialog.
    EXPECT_EQ(content->GetNode().Parent(), panel->GetNode().FindChild("Dialog"));
    panel->DisplayModalPanel({.Title = "Two", .Button1Details = EventButtonDetails{"C"}});
    // The new display names neither a second key nor any content, so both must be hidden again.
    EXPECT_FALSE(Shown(second));
    EXPECT_FALSE(content->GetNode().IsActiveSelf());
    RunFrames(1);
    first->Click();
    // The first key is reused for "C", which has no action. A count of 1 would mean that the
    // earlier action was still attached.
    EXPECT_EQ(firstActions, 0);

    // The content's own keys close the dialog while it is shown.
    panel->DisplayModalPanel({.AdditionalContent = Ref<IAdditionalModalContent>(content)});
    RunFrames(1);
    // The dialog was given no keys of its own, so the close must come from the content's key.
    content->Button()->Click();
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(ModalPanelTest, AKeysColourChangesItsHueAndKeepsItsAlpha) {
    // The alpha is set before the first display, so it belongs to the look that the panel has to
    // keep.
    first->TargetGraphic()->SetAlpha(0.8f);
    panel->DisplayModalPanel({.Button1Details = EventButtonDetails{"Rate", {}, Color{1, 0, 0, 1}}});
    // The colour asked for has alpha 1, but the key stays at 0.8: red, green and blue come from
    // the request and alpha from the key.
    EXPECT_EQ(first->TargetGraphic()->GetColor(), (Color{1, 0, 0, 0.8f}));
    // No colour: the key's own, as it was at the first display.
    panel->DisplayModalPanel({.Button1Details = EventButtonDetails{"Later"}});
    // The key was red a moment ago, so its own colour must have been remembered rather than read
    // from the graphic now.
    EXPECT_EQ(first->TargetGraphic()->GetColor(), Color::Hex(0x336699).WithAlpha(0.8f));
}

} // namespace
} // namespace Mobile::UI
