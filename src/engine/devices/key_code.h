#pragma once

#include <optional>
#include <string_view>

namespace Engine {

/// A key of the keyboard, or a button of the mouse or the gamepad. A letter or digit has the code of its character.
// clang-format off
enum class KeyCode {
    None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    UpArrow, DownArrow, RightArrow, LeftArrow, Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    MouseLeft, MouseRight, MouseMiddle,
    GamepadA, GamepadB, GamepadX, GamepadY, GamepadLeftBumper, GamepadRightBumper, GamepadBack, GamepadStart,
    GamepadLeftStick, GamepadRightStick,
};
// clang-format on

/// Sticks run from -1 to 1 with right and up positive, triggers from 0 to 1.
enum class GamepadAxis { LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger, RightTrigger };

constexpr bool IsKeyboardKey(KeyCode key) {
    return key < KeyCode::MouseLeft;
}
constexpr bool IsMouseButton(KeyCode key) {
    return key >= KeyCode::MouseLeft && key <= KeyCode::MouseMiddle;
}

/// By the enumerator's name; a single letter or digit will do too.
std::optional<KeyCode> KeyNamed(std::string_view name);

} // namespace Engine
