/*
 * Finds a key by its name. A single letter or digit is turned straight into its code; longer names
 * come from a table built on the first call out of runs of consecutive enumerators.
 */
#include "engine/devices/key_code.h"

#include <fmt/format.h>

#include <cctype>
#include <map>
#include <string>

namespace Engine {
namespace {

auto KeysByName() {
    using enum KeyCode;
    std::map<std::string, KeyCode, std::less<>> keys{{"Backspace", Backspace}, {"Tab", Tab},     {"Return", Return},
                                                     {"Escape", Escape},       {"Space", Space}, {"Delete", Delete}};
    // Counts up from the first code, so each list must follow the order of KeyCode; an enumerator
    // inserted inside a run would shift the names after it.
    const auto addRun = [&](KeyCode first, std::initializer_list<const char*> names) {
        for (int code = int(first); const char* name : names) keys[name] = KeyCode(code++);
    };
    // With F1, "F" and 1 to 12, the name "F12" gets F1 + 12 - 1.
    const auto addNumbered = [&](KeyCode first, std::string_view prefix, int from, int to) {
        for (int number = from; number <= to; ++number)
            keys[fmt::format("{}{}", prefix, number)] = KeyCode(int(first) + number - from);
    };
    addNumbered(Alpha0, "Alpha", 0, 9);
    addNumbered(Keypad0, "Keypad", 0, 9);
    addNumbered(F1, "F", 1, 12);
    addRun(KeypadPeriod,
           {"KeypadPeriod", "KeypadDivide", "KeypadMultiply", "KeypadMinus", "KeypadPlus", "KeypadEnter"});
    addRun(UpArrow, {"UpArrow", "DownArrow", "RightArrow", "LeftArrow", "Home", "End", "PageUp", "PageDown"});
    addRun(LeftShift, {"LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt"});
    addRun(MouseLeft, {"MouseLeft", "MouseRight", "MouseMiddle"});
    addRun(GamepadA, {"GamepadA", "GamepadB", "GamepadX", "GamepadY", "GamepadLeftBumper", "GamepadRightBumper",
                      "GamepadBack", "GamepadStart", "GamepadLeftStick", "GamepadRightStick"});
    return keys;
}

} // namespace

std::optional<KeyCode> KeyNamed(std::string_view name) {
    // "W" and "w" both give 'w', the code of KeyCode::W. The cast matters because isalnum is
    // undefined for a negative char.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) return KeyCode(std::tolower(name[0]));
    static const auto keys = KeysByName();
    const auto found = keys.find(name);
    return found == keys.end() ? std::nullopt : std::optional(found->second);
}

} // namespace Engine
