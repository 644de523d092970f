#pragma once

#include <string_view>
#include <utility>

// clang-format off
/// The buttons that the engine knows by these names.
enum class Buttons {
    MouseLeft, MouseRight, MouseMiddle, XboxA, XboxB, XboxX, XboxY, XboxLB, XboxRB, XboxBack, XboxStart,
    XboxLeftStickPress, XboxRightStickPress, Primary, Cancel, RotateCamera, None,
};

/// The axes that the engine knows by these names.
enum class Axes {
    TouchpadX, TouchpadY, RotateCameraX, RotateCameraY, KeyboardMoveX, KeyboardMoveY, XboxLeftStickX, XboxLeftStickY,
    XboxRightStickX, XboxRightStickY, XboxLeftTrigger, XboxRightTrigger, None,
};
// clang-format on

enum class Axes2D { XboxLeftStick, XboxRightStick, Touchpad, RotateCamera, KeyboardMove };

enum class Swipe { Left, Right, Up, Down, None };

std::string_view NameOf(Buttons button);
std::string_view NameOf(Axes axis);
