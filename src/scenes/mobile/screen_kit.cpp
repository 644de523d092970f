/*
 * Builds the screen's keys out of nodes, images and texts, in two shapes: Dress stacks the icon
 * over the word, and WideKey sets them side by side. The public functions pick a shape, then add
 * the control to the same node with the key's face as its target graphic. Toggles also pass
 * through Light, which needs both the finished key and the toggle. No state is kept here; what a
 * caller needs later comes back as a reference or through the optional parts.
 */
#include "scenes/mobile/screen_kit.h"

#include "foundation/localization/localization_manager.h"
#include "foundation/localization/mobile_localization_manager.h"
#include "vr_ui/widgets/screen/interactive_toggle_2d.h"
#include "vr_ui/widgets/screen/long_click_button.h"
#include "vr_ui/widgets/screen/ui_button_toggle.h"
using namespace Engine;

namespace Scenes::ScreenKit {
namespace {

// A key takes precedence over literal text. When its translation is empty the key itself is shown,
// so a missing entry is visible on the screen and the control is not left blank.
std::string Say(const Kit::Words& words) {
    if (words.key.empty()) return words.text;
    std::string text = Localization::Translate(words.key);
    return text.empty() ? words.key : text;
}

/// The icon above, the word below; the node is the key's face.
Key Dress(Node& node, const KeyLook& look) {
    Key key{.node = node};
    // The image is added even without a plate, only fully transparent: it is what catches the
    // finger and what the control takes as its target graphic.
    key.face = node.Add<Ui::Image>(
        {.color = look.plate ? KeyFace : KeyFace.WithAlpha(0), .radius = 18, .raycastTarget = true});
    const bool worded = bool(look.caption);
    // With a word below, the icon is raised by 0.55 of the font size, 11 for a font of 20; alone
    // it stays in the middle. Without a name or a positive size there is no icon, and the key's
    // reference to it stays empty.
    if (!look.icon.empty() && look.iconSize > 0)
        key.icon = Ui::AddRect(node, "Icon",
                               {.size = Vec2(look.iconSize), .position = {0, worded ? look.fontSize * 0.55f : 0}})
                       .Add<Ui::Image>({.color = Theme::Text, .sprite = Icon(look.icon)});
    if (worded) key.caption = &Label(node, "Caption", look.caption, look.fontSize, Theme::Text, Align::Center);
    if (key.caption && key.icon) {
        // From under the icon to the key's lower edge, so that a word too wide for one line has a second below it.
        const float underIcon = look.size.y / 2 + look.fontSize * 0.55f - look.iconSize / 2 - 2;
        // For the default look of 88 with an icon of 40 and a font of 20, the icon's lower edge is
        // at 44 + 11 - 20 = 35 and underIcon is 33. The word's box then runs from 4 to 33 above
        // the key's lower edge, 6 narrower than the key.
        key.caption->GetRectTransform().SetPlacement({.size = {-6, underIcon - 4},
                                                      .position = {0, 4},
                                                      .anchorMin = {0, 0},
                                                      .anchorMax = {1, 0},
                                                      .pivot = {0.5f, 0}});
        // Label has set a smallest size of 0.7 of the font; a stacked word may go down to 0.6, so
        // 12 and not 14 for a font of 20. Aligned to the top, a single line stays close under the
        // icon.
        TextStyle style = key.caption->Style();
        style.align = Align::Top;
        style.minSize = look.fontSize * 0.6f;
        key.caption->SetStyle(style);
    } else if (key.caption) {
        // A word alone stands in the middle.
        key.caption->GetRectTransform().SetPlacement(Ui::Placement::Fill(Ui::Padding(3, 3, 0, 0)));
    }
    return key;
}

/// Lights the face while on, and dims the whole key while it cannot be used.
void Light(Ui::Toggle& toggle, const Key& key) {
    // The off colour is read from the face as Dress left it, so a key without a plate returns to
    // transparent. Recolouring the face later does not change the colour that was handed over
    // here.
    key.node->Add<::UI::InteractiveToggle2D>({.toggle = toggle,
                                              .frame = key.face,
                                              .icon = key.icon,
                                              .baseImage = key.face,
                                              .changeColor = true,
                                              .offColor = key.face->GetColor(),
                                              .onColor = KeyLit});
}

} // namespace

Ui::Image& AddPlate(Node& node, Color color, float radius) {
    return node.Add<Ui::Image>({.color = color, .radius = radius, .raycastTarget = true});
}

Node& PlateRect(Node& parent, std::string name, const Ui::Placement& placement, Color color, float radius) {
    Node& node = Ui::AddRect(parent, std::move(name), placement);
    AddPlate(node, color, radius);
    return node;
}

Ui::Text& Label(Node& parent, const std::string& name, const Kit::Words& words, float size, Color color, Align align,
                bool bold) {
    Node& node = Ui::AddRect(parent, name);
    auto& text = node.Add<Ui::Text>(
        {.text = Say(words),
         .style =
             {.size = size, .bold = bold, .align = align, .overflow = TextOverflow::Ellipsis, .minSize = size * 0.7f},
         .color = color});
    // Only words with a key get this component; literal text stays as it was given.
    if (!words.key.empty()) node.Add<Mobile::Localization::LocalizedText>(words.key);
    return text;
}

Ui::Button& Button(Node& parent, const std::string& name, const KeyLook& look, Key* parts) {
    Node& node = Ui::AddRect(parent, name, {.size = look.size, .flex = look.flex});
    // The key must be dressed first, because the button takes its face as the target graphic.
    const Key key = Dress(node, look);
    if (parts) *parts = key;
    return node.Add<Ui::Button>({.targetGraphic = key.face});
}

LongClickButton& HoldButton(Node& parent, const std::string& name, const KeyLook& look) {
    Node& node = Ui::AddRect(parent, name, {.size = look.size, .flex = look.flex});
    const Key key = Dress(node, look);
    return node.Add<LongClickButton>({.targetGraphic = key.face});
}

Ui::Toggle& Toggle(Node& parent, const std::string& name, const KeyLook& look, bool isOn, Key* parts) {
    Node& node = Ui::AddRect(parent, name, {.size = look.size, .flex = look.flex});
    const Key key = Dress(node, look);
    if (parts) *parts = key;
    auto& toggle = node.Add<Ui::Toggle>({.targetGraphic = key.face, .isOn = isOn});
    Light(toggle, key);
    return toggle;
}

UiButtonToggle& ButtonToggle(Node& parent, const std::string& name, const KeyLook& look) {
    // Button returns only the control, so the parts are asked for to reach the node that carries
    // the lit plate and the switch.
    Key key;
    auto& button = Button(parent, name, look, &key);
    // The lit face is a second plate over the first, shown while on.
    Node& lit = Ui::AddRect(*key.node, "Lit", Ui::Placement::Fill());
    auto& litFace = lit.Add<Ui::Image>({.color = KeyLit, .radius = 18});
    // Added last, the plate would cover the icon and the word; as the first child it lies behind
    // them, yet still over the face, which is the node's own image.
    lit.SetSiblingIndex(0);
    return key.node->Add<UiButtonToggle>({.button = button, .checkbox = litFace, .showCheckbox = true});
}

namespace {

Key WideKey(Node& parent, const std::string& name, const std::string& icon, const Kit::Words& caption, float height,
            const Ui::Sprite& sprite) {
    Node& node = Ui::AddRect(parent, name, {.size = {0, height}});
    Key key{.node = node};
    key.face = node.Add<Ui::Image>({.color = KeyFace, .radius = 16, .raycastTarget = true});
    const float iconSize = height * 0.55f;
    // A given sprite wins over the icon's name; WideButton passes an empty one and so uses the
    // name.
    key.icon = Ui::AddRect(node, "Icon", Ui::Placement::At(Align::Left, Vec2(iconSize), {height * 0.25f, 0}))
                   .Add<Ui::Image>({.color = Theme::Text, .sprite = sprite ? sprite : Ui::Sprite(Icon(icon))});
    key.caption = &Label(node, "Caption", caption, std::min(24.f, height * 0.34f));
    key.caption->GetRectTransform().SetPlacement(Ui::Placement::Fill(Ui::Padding(height * 0.45f + iconSize, 12, 0, 0)));
    return key;
}

} // namespace

Ui::Button& WideButton(Node& parent, const std::string& name, const std::string& icon, const Kit::Words& caption,
                       float height) {
    const Key key = WideKey(parent, name, icon, caption, height, {});
    return key.node->Add<Ui::Button>({.targetGraphic = key.face});
}

Ui::Toggle& WideToggle(Node& parent, const std::string& name, const std::string& icon, const Kit::Words& caption,
                       float height, Ui::Sprite sprite) {
    const Key key = WideKey(parent, name, icon, caption, height, sprite);
    // There is no argument for the starting state, so a caller that wants another than the
    // toggle's default sets it on the result.
    auto& toggle = key.node->Add<Ui::Toggle>({.targetGraphic = key.face});
    Light(toggle, key);
    return toggle;
}

} // namespace Scenes::ScreenKit
