#pragma once

#include "engine/core/math.h"
#include "engine/core/subscription.h"
#include "engine/core/time.h"
#include "engine/devices/key_code.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

struct ButtonState {
    bool held = false;
    bool down = false, up = false; ///< In this frame; never both.
    Instant changedAt{};           ///< The real time of the last press or release itself, not of the frame that saw it.
};

/// One step of typing: some text, or else an editing key (Backspace, Return, an arrow), auto-repeats included.
struct Keystroke {
    std::string text;
    KeyCode key = KeyCode::None;
    bool operator==(const Keystroke&) const = default;
};

/// The keyboard, mouse and gamepad, as `Service<Input>()`. What it reads is stable within a frame. Changes are
/// let through in order and no faster than a poller can see them: a click within one slow frame takes two frames.
class Input {
public:
    Input();

    ButtonState Key(KeyCode key) const;
    /// "MouseLeft", "MouseRight", "MouseMiddle", "XboxA" to "XboxRightStickPress", "Primary", "Cancel", "RotateCamera".
    /// An unknown name throws `std::invalid_argument`.
    ButtonState Button(std::string_view name) const;
    /// "KeyboardMove", "XboxLeftStick", "XboxRightStick", "Touchpad" or "RotateCamera", each with "X" or "Y", and
    /// "XboxLeftTrigger" and "XboxRightTrigger". An unknown name throws `std::invalid_argument`.
    float Axis(std::string_view name) const;

    /// In pixels from the bottom left.
    Vec2 MousePosition() const { return _mouse; }
    Vec2 MouseDelta() const { return _mouseDelta; }
    /// Notches of the wheel in this frame; +y is away from the user.
    Vec2 ScrollDelta() const { return _scroll; }
    /// In pixels.
    glm::ivec2 ScreenSize() const { return _screenSize; }
    bool GamepadConnected() const { return _gamepadConnected; }

    /// What was typed in this frame, in order.
    std::span<const Keystroke> Typed() const { return _typed; }
    /// While any such token lives, the keyboard only types: its keys, and the axes made of them, read as idle.
    using TextCapture = std::shared_ptr<const void>;
    [[nodiscard]] TextCapture CaptureText();
    bool IsCapturingText() const { return !_capture.expired(); }

    // For a device or a test. Events show in the next frame; `age` is how long before that frame they happened.
    void Press(KeyCode key, Seconds age = {});
    void Release(KeyCode key, Seconds age = {});
    void Type(std::string text);
    void MoveMouse(Vec2 position);
    void Scroll(Vec2 notches);
    void SetGamepadAxis(GamepadAxis axis, float value);
    /// Unplugging lets go of everything.
    void SetGamepadConnected(bool connected);
    void SetScreenSize(glm::ivec2 size) { _screenSize = size; }

private:
    struct KeyChange {
        KeyCode key;
        bool pressed;
        Seconds age;
        std::optional<Instant> time; ///< Fixed by the first frame that could have seen it.
    };
    struct MouseMove {
        Vec2 position;
    };
    struct WheelTurn {
        Vec2 notches;
    };
    struct AxisMove {
        GamepadAxis axis;
        float value;
    };
    using Event = std::variant<KeyChange, Keystroke, MouseMove, WheelTurn, AxisMove>;

    void BeginFrame(Instant now);
    bool MustWait(const Event& event) const;
    void Apply(const KeyChange& change);
    void Apply(const Keystroke& keystroke) { _typed.push_back(keystroke); }
    void Apply(const MouseMove& move);
    void Apply(const WheelTurn& turn) { _scroll += turn.notches; }
    void Apply(const AxisMove& move) { _axes[std::size_t(move.axis)] = move.value; }

    std::deque<Event> _pending;
    std::map<KeyCode, ButtonState> _keys;
    std::set<KeyCode> _physicallyDown;
    std::vector<Keystroke> _typed;
    std::array<float, 6> _axes{};
    Vec2 _mouse, _mouseDelta, _scroll;
    glm::ivec2 _screenSize{1280, 720};
    bool _gamepadConnected = false;
    std::weak_ptr<const void> _capture;
    SerialDisposable _everyFrame;
};

} // namespace Engine
