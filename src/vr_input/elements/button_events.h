#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"

namespace InputElements {

/// Tells clicks, double clicks and holds apart, from a pressed state. A `Button` owns it.
class ButtonEvents {
public:
    /// `changedAt` gives the real time of the latest press or release.
    ButtonEvents(const Engine::Observable<bool>& pressed, Engine::Seconds holdTime,
                 std::function<Engine::Instant()> changedAt);

    const Engine::ReadOnlyReactiveProperty<bool>& ButtonPressedProperty() const { return _pressed; }
    bool ButtonPressed() const { return _pressed.Value(); }

    Engine::Observable<> OnButtonDown() const { return _pressed.WhereIs(true); }
    Engine::Observable<> OnButtonUp() const { return _pressed.WhereIs(false); }
    Engine::Observable<> OnClick() const { return _onClick; }
    Engine::Observable<> OnDoubleClick();
    Engine::Observable<> OnHoldStarted() const { return _onHoldStarted; }
    Engine::Observable<> OnHoldCompleted() const { return _onHoldCompleted; }

private:
    void Pressed();
    void Released();
    /// The hold time has passed since the latest press.
    void Settled();

    const Engine::Seconds _holdTime;
    const std::function<Engine::Instant()> _changedAt;
    Engine::ReadOnlyReactiveProperty<bool> _pressed;
    Engine::Subject<> _onClick, _onDoubleClick, _onHoldStarted, _onHoldCompleted;
    std::optional<Engine::Instant> _pressedAt;
    int _presses = 0; ///< In the present burst.
    bool _holding = false, _awaitsDoubleClicks = false;
    Engine::CompositeDisposable _disposable;
};

} // namespace InputElements
