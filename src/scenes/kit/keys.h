#pragma once

#include "scenes/kit/panels.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/toggles/interactive_menu_icon_toggle.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

/// Buttons and toggles. A key is two nodes: "<name> edge", which takes its place in the layout, and inside that
/// "<name>", with the widget and its collider. Hide one with the widget's `SetActive`; destroy its `OuterNode()`.
namespace Kit {

enum class KeyShape {
    Bar,     ///< Icon and caption side by side, in the middle.
    Entry,   ///< The same from the left, for lists.
    Tile,    ///< The icon over the caption.
    Compact, ///< A small square with the icon alone, for signs that need no word: plus, minus, close.
};

struct KeyLook {
    std::string icon; ///< A Material name.
    Words caption;
    KeyShape shape = KeyShape::Bar;
    Engine::Vec2 size; ///< A side of 0 is the shape's own; a bar fills a column, and in a row fits its caption.
    float flex = 0;
    Utils::AudioFiles sound = Utils::AudioFiles::Beep2;
};

struct ToggleLook {
    Engine::Ref<Views::UI::ToggleGroupUiElements> group;
    bool on = false;
    bool allowUserSwitchOff = true;
    std::string onIcon, onCaption; ///< In place of the key's own while on.
    bool picture = false;          ///< Its icon is a picture that keeps its colours: the toggle's `RawImages()`.
    /// A small switch in the corner shows whether it is on, for a setting that could be taken for a command.
    bool showsSwitch = false;
};

/// A key without its widget, from which `MenuButton` and `MenuToggle` make theirs.
struct KeyParts {
    Engine::Ref<Engine::Node> node;
    Engine::Ref<Engine::Ui::Image> edge, face, flash, icon;
    Engine::Ref<Engine::Ui::Text> caption;
    Utils::AudioFiles sound;

    KeyParts(Engine::Node& parent, const std::string& name, const KeyLook& look);
    Views::UI::InteractiveUiMenuElement::Setup ElementSetup() const;
    Views::UI::InteractiveMenuButton::Setup ButtonSetup() const;
    Views::UI::InteractiveMenuToggle::Setup ToggleSetup(const ToggleLook& look) const;
    /// Call it once the widget is on `node`.
    void Attach(Views::UI::InteractiveUiMenuElement& widget) const;

    template <class Widget, class... Args>
    Widget& Add(Args&&... args) const {
        Widget& widget = node->Add<Widget>(std::forward<Args>(args)...);
        Attach(widget);
        return widget;
    }
};

/// A subclass gets the button's `Setup`, followed by `extra`.
template <class Button = Views::UI::InteractiveMenuButton, class... Extra>
Button& MenuButton(Engine::Node& parent, const std::string& name, const KeyLook& look, Extra&&... extra) {
    const KeyParts parts(parent, name, look);
    return parts.Add<Button>(parts.ButtonSetup(), std::forward<Extra>(extra)...);
}

/// The switch of `ToggleLook::showsSwitch`, which follows the toggle however it is set.
void AddSwitch(const KeyParts& parts, Views::UI::InteractiveMenuToggle& toggle);

/// A subclass gets the toggle's `Setup`, followed by `extra`.
template <class Toggle = Views::UI::InteractiveMenuToggle, class... Extra>
Toggle& MenuToggle(Engine::Node& parent, const std::string& name, const KeyLook& look, const ToggleLook& toggle = {},
                   Extra&&... extra) {
    const KeyParts parts(parent, name, look);
    Toggle& widget = parts.Add<Toggle>(parts.ToggleSetup(toggle), std::forward<Extra>(extra)...);
    if (toggle.showsSwitch) AddSwitch(parts, widget);
    return widget;
}

/// A toggle whose picture shows its state: `look.icon` while off and `onIcon` while on, as two tiles of a texture that
/// it draws for itself.
Views::UI::InteractiveMenuIconToggle& MenuIconToggle(Engine::Node& parent, const std::string& name, const KeyLook& look,
                                                     std::string_view onIcon, const ToggleLook& toggle = {});

/// A radio group on `node`, for `ToggleLook::group`.
Views::UI::ToggleGroupUiElements& ToggleGroup(Engine::Node& node, bool allowSwitchOff = true);

} // namespace Kit
