#pragma once

#include "engine/scene/node.h"
#include "engine/ui/ui.h"
#include "scenes/kit/panels.h"

class LongClickButton;
class UiButtonToggle;
namespace UI {
class InteractiveToggle2D;
}

/// The controls of the phone's and tablet's screen: round keys with an icon and a word under it, toggles that light
/// while on, and the plates they stand on. Everything is in the screen canvas's units, and only what is meant to be
/// tapped stops a finger.
namespace Scenes::ScreenKit {

inline constexpr Engine::Color Plate = Engine::Color::Hex(0x141922, 0.94f);
inline constexpr Engine::Color KeyFace = Engine::Color::Hex(0x252e3c);
inline constexpr Engine::Color KeyLit = Engine::Color::Hex(0x17765d);

struct KeyLook {
    std::string icon;
    /// A localization key; none for an icon alone.
    Kit::Words caption;
    Engine::Vec2 size{88, 88};
    float iconSize = 40, fontSize = 20;
    float flex = 0;
    /// A key without a plate of its own shows only its icon and word.
    bool plate = true;
};

/// A key's parts.
struct Key {
    Engine::Ref<Engine::Node> node;
    Engine::Ref<Engine::Ui::Image> face, icon;
    Engine::Ref<Engine::Ui::Text> caption;
};

/// A plate that stops fingers, with rounded corners.
Engine::Ui::Image& AddPlate(Engine::Node& node, Engine::Color color = Plate, float radius = 24);
Engine::Node& PlateRect(Engine::Node& parent, std::string name, const Engine::Ui::Placement& placement,
                        Engine::Color color = Plate, float radius = 24);

Engine::Ui::Button& Button(Engine::Node& parent, const std::string& name, const KeyLook& look, Key* parts = nullptr);
/// Holding it also reports, once.
LongClickButton& HoldButton(Engine::Node& parent, const std::string& name, const KeyLook& look);
/// Lights while on, and dims while locked.
Engine::Ui::Toggle& Toggle(Engine::Node& parent, const std::string& name, const KeyLook& look, bool isOn = false,
                           Key* parts = nullptr);
/// A button that works as a switch, lit while on.
UiButtonToggle& ButtonToggle(Engine::Node& parent, const std::string& name, const KeyLook& look);
/// A wide key with its word beside the icon, for lists.
Engine::Ui::Button& WideButton(Engine::Node& parent, const std::string& name, const std::string& icon,
                               const Kit::Words& caption, float height = 72);
Engine::Ui::Toggle& WideToggle(Engine::Node& parent, const std::string& name, const std::string& icon,
                               const Kit::Words& caption, float height = 72, Engine::Ui::Sprite sprite = {});

/// A line of text that does not stop fingers.
Engine::Ui::Text& Label(Engine::Node& parent, const std::string& name, const Kit::Words& words, float size,
                        Engine::Color color = Theme::Text, Engine::Align align = Engine::Align::Left,
                        bool bold = false);

} // namespace Scenes::ScreenKit
