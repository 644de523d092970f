/*
 * Keeps the list of touches for each frame, fed either by queued finger events or by gestures made
 * up from the mouse. BeginFrame drops lifted touches and rests the others, then ApplyFingers or
 * EmulateWithMouse brings them up to date, both through SetFinger. Once a real finger has been
 * reported the mouse is no longer emulated. A mouse gesture lasts over several frames: its fingers
 * go down in one, move in later ones and lift in the last.
 */
#include "engine/devices/touch.h"

#include "engine/devices/input.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace Engine {
namespace {

bool Held(const Input& input, KeyCode left, KeyCode right) {
    return input.Key(left).held || input.Key(right).held;
}

} // namespace

Touchscreen::Touchscreen() {
    // Input reads the devices first in the same phase, so that the mouse of this frame is the one emulated.
    Service<Input>();
    _everyFrame = EveryFrame(Phase::Input).Subscribe([this] { BeginFrame(); });
}

std::optional<Touch> Touchscreen::Find(int fingerId) const {
    const auto found = std::ranges::find(_touches, fingerId, &Touch::fingerId);
    return found == _touches.end() ? std::nullopt : std::optional(*found);
}

void Touchscreen::PressFinger(int fingerId, Vec2 position) {
    _realFingers = true;
    _pending.push_back({fingerId, position, TouchPhase::Began});
}

void Touchscreen::MoveFinger(int fingerId, Vec2 position) {
    _realFingers = true;
    // An empty phase marks a move; ApplyFingers turns it into Moved.
    _pending.push_back({fingerId, position, std::nullopt});
}

void Touchscreen::LiftFinger(int fingerId, Vec2 position, bool canceled) {
    _realFingers = true;
    _pending.push_back({fingerId, position, canceled ? TouchPhase::Canceled : TouchPhase::Ended});
}

void Touchscreen::BeginFrame() {
    // A finger lifted in the last frame is gone now; the others rest until they move.
    std::erase_if(_touches, [](const Touch& touch) { return touch.IsUp(); });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    if (_realFingers)
        ApplyFingers();
    else
        EmulateWithMouse(Service<Input>());
}

void Touchscreen::ApplyFingers() {
    // A finger that goes down and up within one frame is seen down in this one and up in the next.
    std::size_t applied = 0;
    for (; applied < _pending.size(); ++applied) {
        const FingerEvent& event = _pending[applied];
        const auto touch = Find(event.fingerId);
        // The loop stops here rather than skipping, so that this lift and everything queued behind
        // it keep their order for the next frame.
        if (touch && touch->IsDown() && event.phase && *event.phase != TouchPhase::Began) break;
        // A move or lift of a finger that is not down is dropped, and still counts as applied so
        // that it leaves the queue.
        if (!touch && event.phase != TouchPhase::Began) continue;
        SetFinger(event.fingerId, event.position, event.phase.value_or(TouchPhase::Moved));
    }
    _pending.erase(_pending.begin(), _pending.begin() + std::ptrdiff_t(applied));
}

void Touchscreen::SetFinger(int fingerId, Vec2 position, TouchPhase phase) {
    auto found = std::ranges::find(_touches, fingerId, &Touch::fingerId);
    if (found == _touches.end()) {
        if (phase != TouchPhase::Began) return;
        _touches.push_back({.fingerId = fingerId, .position = position, .phase = TouchPhase::Began});
        return;
    }
    // Adds up all moves of the frame, and so must come before the position is overwritten.
    found->deltaPosition += position - found->position;
    found->position = position;
    // A finger that lands and slides in one frame still reports Began, with its latest position.
    if (found->phase == TouchPhase::Began && phase == TouchPhase::Moved) return;
    // Without this a resting finger would turn from Stationary to Moved at an event that moves it
    // nowhere.
    if (phase == TouchPhase::Moved && found->deltaPosition == Vec2{}) return;
    found->phase = phase;
}

std::vector<Vec2> Touchscreen::MouseFingers(const Input& input) const {
    const Vec2 mouse = input.MousePosition();
    const Vec2 half{_spread / 2, 0};
    // The index in the result becomes the finger's id. Pan keeps the spread and follows the mouse;
    // Pinch stays around the starting point while its spread changes. With a spread of 100 and the
    // mouse at (400, 300), Pan gives (350, 300) and (450, 300).
    switch (_gesture) {
    case MouseGesture::Finger: return {mouse};
    case MouseGesture::Pan: return {mouse - half, mouse + half};
    case MouseGesture::Pinch: return {_gestureStart - half, _gestureStart + half};
    case MouseGesture::Wheel: return {mouse - half, mouse + half};
    case MouseGesture::None: break;
    }
    return {};
}

void Touchscreen::EmulateWithMouse(const Input& input) {
    const ButtonState left = input.Key(KeyCode::MouseLeft);
    const float notches = input.ScrollDelta().y;

    if (left.down && _gesture != MouseGesture::None) {
        // A press ends a pinch of the wheel first.
        for (const Touch& touch : std::vector(_touches)) SetFinger(touch.fingerId, touch.position, TouchPhase::Ended);
        _gesture = MouseGesture::None;
        return;
    }
    if (_gesture == MouseGesture::None) {
        // Testing held as well starts the gesture of a press that spent its first frame ending a
        // wheel pinch.
        if (left.down || left.held) {
            _gesture = Held(input, KeyCode::LeftControl, KeyCode::RightControl) ? MouseGesture::Pan
                       : Held(input, KeyCode::LeftShift, KeyCode::RightShift)   ? MouseGesture::Pinch
                                                                                : MouseGesture::Finger;
        } else if (notches != 0) {
            _gesture = MouseGesture::Wheel;
            _wheelNotches = notches;
        } else {
            return;
        }
        // Both values must be set before MouseFingers, which places the fingers by them.
        _gestureStart = input.MousePosition();
        _spread = MouseFingerSpread;
        const auto fingers = MouseFingers(input);
        for (std::size_t finger = 0; finger < fingers.size(); ++finger)
            SetFinger(int(finger), fingers[finger], TouchPhase::Began);
        return;
    }

    bool ends = false;
    // Dragging up by 50 pixels widens the spread by 50; dragging down narrows it to no less than
    // 8.
    if (_gesture == MouseGesture::Pinch)
        _spread = std::max(8.f, MouseFingerSpread + (input.MousePosition().y - _gestureStart.y));
    if (_gesture == MouseGesture::Wheel) {
        // The fingers went down in the frame of the first notch, and that notch spreads them in the next.
        const float turned = _wheelNotches + notches;
        _spread = std::clamp(_spread * (1 + PinchPerNotch * turned), 8.f, 4000.f);
        // One notch takes three frames: the fingers land, then spread with turned at 1, then lift
        // with turned at 0. Further notches keep the pinch going.
        ends = turned == 0;
        _wheelNotches = 0;
    } else {
        ends = !left.held;
    }
    const auto fingers = MouseFingers(input);
    for (std::size_t finger = 0; finger < fingers.size(); ++finger)
        SetFinger(int(finger), fingers[finger], ends ? TouchPhase::Ended : TouchPhase::Moved);
    // The lifted touches stay readable for this frame; the next BeginFrame removes them before a
    // new gesture can reuse their ids.
    if (ends) _gesture = MouseGesture::None;
}

} // namespace Engine
