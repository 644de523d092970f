#pragma once

#include "engine/engine.h"

namespace InputElements {

/// Tells clicks, double clicks and holds apart, from a pressed state. A `Button` owns it.
class ButtonEvents {
public:
    /// `changedAt` gives the real time of the latest press or release.
    ButtonEvents(const Observable<bool>& pressed, Seconds holdTime, std::function<Instant()> changedAt);

    const ReadOnlyReactiveProperty<bool>& ButtonPressedProperty() const { return _pressed; }
    bool ButtonPressed() const { return _pressed.Value(); }

    Observable<> OnButtonDown() const { return _pressed.WhereIs(true); }
    Observable<> OnButtonUp() const { return _pressed.WhereIs(false); }
    Observable<> OnClick() const { return _onClick; }
    Observable<> OnDoubleClick();
    Observable<> OnHoldStarted() const { return _onHoldStarted; }
    Observable<> OnHoldCompleted() const { return _onHoldCompleted; }

private:
    void Pressed();
    void Released();
    /// The hold time has passed since the latest press.
    void Settled();

    const Seconds _holdTime;
    const std::function<Instant()> _changedAt;
    ReadOnlyReactiveProperty<bool> _pressed;
    Subject<> _onClick, _onDoubleClick, _onHoldStarted, _onHoldCompleted;
    std::optional<Instant> _pressedAt;
    int _presses = 0; ///< In the present burst.
    bool _holding = false, _awaitsDoubleClicks = false;
    CompositeDisposable _disposable;
};

} // namespace InputElements
