#pragma once

#include "engine/devices/key_code.h"
#include "engine/devices/xr_state.h"

#include <variant>

namespace Drive {

struct HandButton {
    Engine::Hand hand;
    Engine::XrButton button;
    bool touchOnly = false; ///< A finger rests on it.

    void Set(Engine::XrState& state, bool on) const;
};

/// Anything that can be pressed.
using Control = std::variant<Engine::KeyCode, HandButton>;

/// A key's name ("H", "Escape", "MouseRight", "GamepadA"), or a hand's button ("right.trigger", "left.x",
/// "right.touchpad.touch"). Throws a `Failure` for anything else.
Control ControlNamed(std::string_view name);

} // namespace Drive
