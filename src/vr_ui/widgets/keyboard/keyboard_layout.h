#pragma once

#include "engine/core/files.h"

namespace Views::Keyboard {

/// The layers of a keyboard.
enum class KeyboardState { UpperCase, LowerCase, Symbols };

/// What one key types in each layer.
struct KeyLabels {
    std::string key; ///< The name of the key's node.
    std::string upperCase, lowerCase, symbol;
};

/// Reads {"Keyboards": [{"Key", "UpperCase", "LowerCase", "Symbol"}, ...]}. Throws `FileError`.
std::vector<KeyLabels> ReadKeyboardLayout(const Engine::Path& file);

} // namespace Views::Keyboard
