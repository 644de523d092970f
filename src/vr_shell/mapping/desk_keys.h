#pragma once

#include "engine/devices/key_code.h"

#include <string>
#include <string_view>
#include <vector>

/// The keys of the keyboard at a desk: what the bindings bind, and what the tutorial teaches.
namespace Presenters::DeskKeys {

struct Key {
    Engine::KeyCode code;
    std::string_view label; ///< As a text names it.
};

inline constexpr Key Menu{Engine::KeyCode::H, "H"}, Undo{Engine::KeyCode::U, "U"}, Redo{Engine::KeyCode::O, "O"},
    ReturnAll{Engine::KeyCode::Y, "Y"}, Talk{Engine::KeyCode::P, "P"}, Close{Engine::KeyCode::Escape, "Esc"},
    /// Held, it lights the laser pointer that the rest of a room sees, as X on a left controller does.
    Point{Engine::KeyCode::X, "X"};

/// The arguments of a text that names keys: {0} the menu's, {1} undo, {2} redo and {3} return all.
inline std::vector<std::string> TextArguments() {
    return {std::string(Menu.label), std::string(Undo.label), std::string(Redo.label), std::string(ReturnAll.label)};
}

} // namespace Presenters::DeskKeys
