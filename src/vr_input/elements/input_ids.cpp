/*
 * Turns button and axis identifiers into the strings under which the input device is asked for
 * them.
 */
#include "vr_input/elements/input_ids.h"

#include <array>

// The enumerator is the index, so the names must keep the enum's order: `XboxA` is 3 and finds the
// fourth. A value past the end throws `std::out_of_range`.
std::string_view NameOf(Buttons button) {
    // clang-format off
    static constexpr std::array Names{
        "MouseLeft", "MouseRight", "MouseMiddle", "XboxA", "XboxB", "XboxX", "XboxY", "XboxLB", "XboxRB", "XboxBack",
        "XboxStart", "XboxLeftStickPress", "XboxRightStickPress", "Primary", "Cancel", "RotateCamera", "None"};
    // clang-format on
    return Names.at(std::size_t(button));
}

std::string_view NameOf(Axes axis) {
    // clang-format off
    static constexpr std::array Names{
        "TouchpadX", "TouchpadY", "RotateCameraX", "RotateCameraY", "KeyboardMoveX", "KeyboardMoveY", "XboxLeftStickX",
        "XboxLeftStickY", "XboxRightStickX", "XboxRightStickY", "XboxLeftTrigger", "XboxRightTrigger", "None"};
    // clang-format on
    return Names.at(std::size_t(axis));
}
