/*
 * Adds touch, press and further fingers to an axis. The touch button marks where a swipe starts
 * and ends: its press stores the current position, its release compares that with the latest one
 * and sends the result. Further fingers get event streams of their own, gated by the pad's enabled
 * flag.
 */
#include "vr_input/elements/touchpad.h"

#include "vr_input/elements/input_rx.h"

using namespace Engine;

namespace InputElements {

Touchpad::Touchpad(const Observable<Vec2>& axis, std::unique_ptr<Button> press, std::unique_ptr<Button> touch)
    : Axis2D(axis, {}), _press(std::move(press)), _touch(touch.get()) {
    if (!touch) return;
    // Moving the pointer leaves the button itself where it is, so `_touch` stays valid.
    _touches.push_back(std::move(touch));
    _touch->ButtonPressedProperty().Subscribe([this](bool touched) { Touched(touched); }).AddTo(_disposable);
    // The button is polled before the axis, so the place of a touch may come later in the same frame.
    Value()
        .Where([this] { return _touchedAt && _touchFrame == Time::Frame(); })
        .Subscribe([this](Vec2 position) { _touchedAt = position; })
        .AddTo(_disposable);
}

Observable<Swipe> Touchpad::OnSwipe() const {
    return _touch ? Observable<Swipe>(_onTouchSwipe) : Axis2D::OnSwipe();
}

// A touch at (0.2, 0.5) that leaves at (0.8, 0.6) sends `Right`. The start is taken out on
// release, so a release with no touch before it sends nothing.
void Touchpad::Touched(bool touched) {
    _touchFrame = Time::Frame();
    if (touched)
        _touchedAt = Value().Value();
    else if (const auto start = std::exchange(_touchedAt, std::nullopt))
        _onTouchSwipe.OnNext(InputRx::DetectSwipe(*start, Value().Value()));
}

void Touchpad::AddMultiTouch(const Observable<Vec2>& axis, std::unique_ptr<Button> touch) {
    _furtherFingers.push_back(std::make_unique<AxisEvents<Vec2>>(WhileEnabled(axis), MoveThresholds{}));
    if (touch) _touches.push_back(std::move(touch));
}

const ReadOnlyReactiveProperty<Vec2>& Touchpad::ValueId(std::size_t touchId) const {
    // Finger 0 is the pad itself, so finger 1 is found at index 0.
    return touchId == 0 ? Value() : _furtherFingers.at(touchId - 1)->OnMove();
}

Observable<> Touchpad::OnMoveStartedId(std::size_t touchId) const {
    return touchId == 0 ? OnMoveStarted() : _furtherFingers.at(touchId - 1)->OnMoveStarted();
}

Observable<> Touchpad::OnMoveCompletedId(std::size_t touchId) const {
    return touchId == 0 ? OnMoveCompleted() : _furtherFingers.at(touchId - 1)->OnMoveCompleted();
}

void Touchpad::SetEnabled(bool enabled) {
    Axis2D::SetEnabled(enabled);
    if (_press) _press->SetEnabled(enabled);
    for (const auto& touch : _touches) touch->SetEnabled(enabled);
}

} // namespace InputElements
