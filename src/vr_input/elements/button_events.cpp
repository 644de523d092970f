/*
 * Sorts presses into clicks, double clicks and holds. Each change of state goes to `Pressed` or
 * `Released`, and `Settled` runs once no new press has come for the hold time. A release raises
 * the click until double clicks are asked for, and from then on `Settled` does.
 */
#include "vr_input/elements/button_events.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace InputElements {

ButtonEvents::ButtonEvents(const Observable<bool>& pressed, Seconds holdTime, std::function<Instant()> changedAt)
    : _holdTime(holdTime), _changedAt(std::move(changedAt)), _pressed(pressed) {
    _pressed.Subscribe([this](bool down) { down ? Pressed() : Released(); }).AddTo(_disposable);
    OnButtonDown().Throttle(holdTime, TimeBase::Real).Subscribe([this] { Settled(); }).AddTo(_disposable);
}

Observable<> ButtonEvents::OnDoubleClick() {
    // Nothing clears this flag, so one call changes how clicks are raised for the rest of the
    // button's life.
    _awaitsDoubleClicks = true;
    return _onDoubleClick;
}

void ButtonEvents::Pressed() {
    _pressedAt = _changedAt();
    ++_presses;
}

// A handler may destroy the button, so each of these raises one event, as the last thing it does.

void ButtonEvents::Released() {
    // A button at rest first reports a release with no press before it, which leaves this empty
    // and raises nothing.
    const std::optional<Instant> pressedAt = std::exchange(_pressedAt, std::nullopt);
    if (std::exchange(_holding, false)) return _onHoldCompleted.OnNext();
    if (!pressedAt || _awaitsDoubleClicks) return;
    // The length is cut to whole milliseconds. With a hold time of 250 ms, and no hold begun,
    // 250.7 ms becomes 250 and is a click, while 0.9 ms becomes 0 and is none.
    const auto length = std::chrono::floor<std::chrono::milliseconds>(_changedAt() - *pressedAt);
    if (length > 0ms && length <= _holdTime) _onClick.OnNext();
}

void ButtonEvents::Settled() {
    // Two quick presses, or three, make one double click. If the last is still down, the burst
    // becomes a hold and its earlier presses raise nothing.
    const int presses = std::exchange(_presses, 0);
    if (ButtonPressed()) {
        if (!std::exchange(_holding, true)) _onHoldStarted.OnNext();
    } else if (_awaitsDoubleClicks) {
        (presses == 1 ? _onClick : _onDoubleClick).OnNext();
    }
}

} // namespace InputElements
