/*
 * Turns SDL's key, mouse and gamepad codes into `KeyCode` values. Runs of neighbouring keys are
 * converted by arithmetic, and the rest goes through constant tables that share one lookup, which
 * answers `None` for a code it does not hold. Nothing is kept between calls except those tables.
 */
#include "engine/devices/backend/sdl_keys.h"

#include <map>

namespace Engine::Sdl {
namespace {

using enum KeyCode;

KeyCode Lookup(const std::map<int, KeyCode>& keys, int code) {
    const auto found = keys.find(code);
    return found == keys.end() ? None : found->second;
}

} // namespace

// Letters are tested first, by symbol, and the cast needs `KeyCode` to give them their lower-case
// ASCII values. Whatever is left is judged by scancode: first the three runs, then the table.
KeyCode KeyboardKey(SDL_Keysym key) {
    // A letter is the one printed on the key. The rest go by place: a Slovak top row has accents where the digits are.
    if (key.sym >= 'a' && key.sym <= 'z') return KeyCode(key.sym);
    const auto within = [&](SDL_Scancode first, SDL_Scancode last) {
        return key.scancode >= first && key.scancode <= last;
    };
    // Needs both enums to number a run in the same order without gaps: `SDL_SCANCODE_3` lies two
    // past `SDL_SCANCODE_1`, so it becomes `Alpha1` + 2, which has to be `Alpha3`.
    const auto counted = [&](SDL_Scancode first, KeyCode ours) { return KeyCode(int(ours) + key.scancode - first); };
    // SDL numbers 0 after 9, on the main row and on the keypad alike, so neither zero fits its run
    // and both stand in the table.
    if (within(SDL_SCANCODE_1, SDL_SCANCODE_9)) return counted(SDL_SCANCODE_1, Alpha1);
    if (within(SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9)) return counted(SDL_SCANCODE_KP_1, Keypad1);
    // F13 and above fall outside this run and are not in the table, so they give `None`.
    if (within(SDL_SCANCODE_F1, SDL_SCANCODE_F12)) return counted(SDL_SCANCODE_F1, F1);

    // clang-format off
    static const std::map<int, KeyCode> others{
        {SDL_SCANCODE_0, Alpha0}, {SDL_SCANCODE_BACKSPACE, Backspace}, {SDL_SCANCODE_TAB, Tab},
        {SDL_SCANCODE_RETURN, Return}, {SDL_SCANCODE_ESCAPE, Escape}, {SDL_SCANCODE_SPACE, Space},
        {SDL_SCANCODE_DELETE, Delete}, {SDL_SCANCODE_KP_0, Keypad0}, {SDL_SCANCODE_KP_PERIOD, KeypadPeriod},
        {SDL_SCANCODE_KP_DIVIDE, KeypadDivide}, {SDL_SCANCODE_KP_MULTIPLY, KeypadMultiply},
        {SDL_SCANCODE_KP_MINUS, KeypadMinus}, {SDL_SCANCODE_KP_PLUS, KeypadPlus}, {SDL_SCANCODE_KP_ENTER, KeypadEnter},
        {SDL_SCANCODE_UP, UpArrow}, {SDL_SCANCODE_DOWN, DownArrow}, {SDL_SCANCODE_RIGHT, RightArrow},
        {SDL_SCANCODE_LEFT, LeftArrow}, {SDL_SCANCODE_HOME, Home}, {SDL_SCANCODE_END, End},
        {SDL_SCANCODE_PAGEUP, PageUp}, {SDL_SCANCODE_PAGEDOWN, PageDown},
        {SDL_SCANCODE_LSHIFT, LeftShift}, {SDL_SCANCODE_RSHIFT, RightShift}, {SDL_SCANCODE_LCTRL, LeftControl},
        {SDL_SCANCODE_RCTRL, RightControl}, {SDL_SCANCODE_LALT, LeftAlt}, {SDL_SCANCODE_RALT, RightAlt}};
    // clang-format on
    return Lookup(others, key.scancode);
}

KeyCode MouseButton(int button) {
    static const std::map<int, KeyCode> buttons{
        {SDL_BUTTON_LEFT, MouseLeft}, {SDL_BUTTON_RIGHT, MouseRight}, {SDL_BUTTON_MIDDLE, MouseMiddle}};
    return Lookup(buttons, button);
}

// The directional pad and the guide button have no entry and come out as `None`.
KeyCode GamepadButton(int button) {
    static const std::map<int, KeyCode> buttons{{SDL_CONTROLLER_BUTTON_A, GamepadA},
                                                {SDL_CONTROLLER_BUTTON_B, GamepadB},
                                                {SDL_CONTROLLER_BUTTON_X, GamepadX},
                                                {SDL_CONTROLLER_BUTTON_Y, GamepadY},
                                                {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadLeftBumper},
                                                {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadRightBumper},
                                                {SDL_CONTROLLER_BUTTON_BACK, GamepadBack},
                                                {SDL_CONTROLLER_BUTTON_START, GamepadStart},
                                                {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadLeftStick},
                                                {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadRightStick}};
    return Lookup(buttons, button);
}

} // namespace Engine::Sdl
