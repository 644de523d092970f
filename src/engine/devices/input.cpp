/*
 * Turns the events that devices queue into a state that holds still for a frame. Press, Type,
 * MoveMouse and the like append to one queue; in the input phase BeginFrame clears last frame's
 * changes and hands queued events in order to their Apply overloads, until MustWait holds one
 * back. Key, Button and Axis read the result. Keys physically down are tracked apart from keys
 * shown as held, because text capture hides the first from the second.
 */
#include "engine/devices/input.h"

#include "engine/reactive/frame_streams.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {
namespace {

using enum KeyCode;

bool EditsText(KeyCode key) {
    constexpr KeyCode Others[] = {Backspace, Tab, Return, Escape, Delete, KeypadEnter};
    return (key >= UpArrow && key <= PageDown) || std::ranges::count(Others, key);
}

/// While text is captured, a key of the keyboard only types. Escape types nothing: it ends the edit, and still counts
/// as a key for whatever the edit was in.
bool TypesOnly(KeyCode key, bool capturing) {
    return capturing && IsKeyboardKey(key) && key != Escape;
}

bool Changed(const ButtonState& state) {
    return state.down || state.up;
}

} // namespace

Input::Input() : _everyFrame(EveryFrame(Phase::Input).Subscribe([this] { BeginFrame(Time::Now(TimeBase::Real)); })) {}

ButtonState Input::Key(KeyCode key) const {
    const auto found = _keys.find(key);
    return found == _keys.end() ? ButtonState{} : found->second;
}

ButtonState Input::Button(std::string_view name) const {
    // clang-format off
    static const std::map<std::string_view, KeyCode> buttons{
        {"MouseLeft", MouseLeft}, {"MouseRight", MouseRight}, {"MouseMiddle", MouseMiddle},
        {"XboxA", GamepadA}, {"XboxB", GamepadB}, {"XboxX", GamepadX}, {"XboxY", GamepadY},
        {"XboxLB", GamepadLeftBumper}, {"XboxRB", GamepadRightBumper}, {"XboxBack", GamepadBack},
        {"XboxStart", GamepadStart}, {"XboxLeftStickPress", GamepadLeftStick}, {"XboxRightStickPress", GamepadRightStick},
        {"Primary", MouseLeft}, {"Cancel", Escape}, {"RotateCamera", MouseRight}, {"None", None}};
    // clang-format on
    const auto found = buttons.find(name);
    if (found == buttons.end()) throw std::invalid_argument(fmt::format("There is no button named \"{}\"", name));
    return Key(found->second);
}

float Input::Axis(std::string_view name) const {
    static const std::map<std::string_view, GamepadAxis> gamepad{
        {"XboxLeftStickX", GamepadAxis::LeftStickX},   {"XboxLeftStickY", GamepadAxis::LeftStickY},
        {"XboxRightStickX", GamepadAxis::RightStickX}, {"XboxRightStickY", GamepadAxis::RightStickY},
        {"XboxLeftTrigger", GamepadAxis::LeftTrigger}, {"XboxRightTrigger", GamepadAxis::RightTrigger}};
    if (const auto found = gamepad.find(name); found != gamepad.end()) return _axes[std::size_t(found->second)];

    // A letter and its arrow together count once, and opposites cancel: D with LeftArrow gives 1 -
    // 1 = 0.
    const auto either = [&](KeyCode letter, KeyCode arrow) { return float(Key(letter).held || Key(arrow).held); };
    if (name == "KeyboardMoveX") return either(D, RightArrow) - either(A, LeftArrow);
    if (name == "KeyboardMoveY") return either(W, UpArrow) - either(S, DownArrow);
    // At a desk the mouse stands in for a touchpad.
    constexpr float PerPixel = 0.1f;
    if (name == "TouchpadX" || name == "RotateCameraX") return _mouseDelta.x * PerPixel;
    if (name == "TouchpadY" || name == "RotateCameraY") return _mouseDelta.y * PerPixel;
    if (name == "None") return 0;
    throw std::invalid_argument(fmt::format("There is no axis named \"{}\"", name));
}

Input::TextCapture Input::CaptureText() {
    TextCapture token = _capture.lock();
    // The member is a weak pointer, so only the callers' tokens keep the capture alive. Later
    // callers share the living token, and capture ends with its last copy.
    if (!token) _capture = token = std::make_shared<char>();
    return token;
}

void Input::Press(KeyCode key, Seconds age) {
    if (key != None) _pending.push_back(KeyChange{key, true, age});
}

void Input::Release(KeyCode key, Seconds age) {
    if (key != None) _pending.push_back(KeyChange{key, false, age});
}

void Input::Type(std::string text) {
    _pending.push_back(Keystroke{std::move(text)});
}

void Input::MoveMouse(Vec2 position) {
    _pending.push_back(MouseMove{position});
}

void Input::Scroll(Vec2 notches) {
    _pending.push_back(WheelTurn{notches});
}

void Input::SetGamepadAxis(GamepadAxis axis, float value) {
    _pending.push_back(AxisMove{axis, value});
}

void Input::SetGamepadConnected(bool connected) {
    // The flag flips at once, while the releases and zeroed axes wait for the next frame. Releases
    // of buttons that are not down have no effect in Apply.
    _gamepadConnected = connected;
    if (connected) return;
    for (int key = int(GamepadA); key <= int(GamepadRightStick); ++key) Release(KeyCode(key));
    for (std::size_t axis = 0; axis < _axes.size(); ++axis) SetGamepadAxis(GamepadAxis(axis), 0);
}

void Input::BeginFrame(Instant now) {
    _typed.clear();
    _mouseDelta = _scroll = {};
    for (auto& [key, state] : _keys) {
        state.down = state.up = false;
        // Lets go of a key that was held when capture began. It stays in _physicallyDown, so its
        // auto-repeats cannot press it again once capture ends.
        if (state.held && TypesOnly(key, IsCapturingText())) state = {.up = true, .changedAt = now};
    }
    // An event held back keeps the time from its first frame: an age of 5 ms at 10.000 s stays
    // 9.995 s, even if it is applied a frame later.
    for (Event& event : _pending)
        if (auto* change = std::get_if<KeyChange>(&event); change && !change->time) change->time = now - change->age;

    for (; !_pending.empty() && !MustWait(_pending.front()); _pending.pop_front())
        std::visit([this](const auto& event) { Apply(event); }, _pending.front());
}

bool Input::MustWait(const Event& event) const {
    const auto* change = std::get_if<KeyChange>(&event);
    // A press and a release of one key queued together thus take two frames, the release passing
    // once BeginFrame has cleared the flags.
    if (change && Changed(Key(change->key))) return true;
    // A click must land where it was made, and reach a text field before whatever is typed next.
    const bool clicked = Changed(Key(MouseLeft)) || Changed(Key(MouseRight)) || Changed(Key(MouseMiddle));
    // After a click at (10, 10), a queued move to (50, 50) waits, so the frame that shows the
    // click still reads (10, 10).
    return clicked && !(change && IsMouseButton(change->key));
}

void Input::Apply(const KeyChange& change) {
    const auto [key, pressed, age, time] = change;
    // Comes before the repeat check, so that a held Backspace adds a keystroke for each repeat.
    if (pressed && EditsText(key)) _typed.push_back({.key = key});
    // Kept up to date even under capture, so that repeats and stray releases can be told from real
    // changes.
    const bool isNew = pressed ? _physicallyDown.insert(key).second : _physicallyDown.erase(key) > 0;
    if (!isNew || TypesOnly(key, IsCapturingText())) return;

    ButtonState& state = _keys[key];
    if (state.held == pressed) return;
    // Devices count in whole milliseconds, and no press is so short as to have lasted none.
    const Instant earliest = state.changedAt + std::chrono::milliseconds(2);
    // The time is set by now, because BeginFrame stamps the whole queue before applying it. A
    // press and release both stamped 100 ms are reported at 100 and 102 ms.
    state = {
        .held = pressed, .down = pressed, .up = !pressed, .changedAt = pressed ? *time : std::max(*time, earliest)};
}

void Input::Apply(const MouseMove& move) {
    _mouseDelta += move.position - _mouse;
    _mouse = move.position;
}

} // namespace Engine
