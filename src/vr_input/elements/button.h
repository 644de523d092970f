#pragma once

#include "engine/devices/key_code.h"
#include "vr_input/elements/button_events.h"
#include "vr_input/elements/input_element.h"

namespace InputElements {

/// Anything that is pressed. A press shorter than the hold time is a click, and a longer one a hold.
class Button final : public InputElement {
public:
    Button(Buttons id, Seconds holdTime);
    Button(KeyCode key, Seconds holdTime);
    Button(const Observable<bool>& buttonPressed, Seconds holdTime);

    Buttons Id() const { return _id; }
    const ReadOnlyReactiveProperty<bool>& ButtonPressedProperty() const { return _events.ButtonPressedProperty(); }
    bool ButtonState() const { return _events.ButtonPressed(); }

    /// These two also tell a new subscriber the present state, so a button at rest begins with an "up".
    Observable<> OnButtonDown() const { return _events.OnButtonDown(); }
    Observable<> OnButtonUp() const { return _events.OnButtonUp(); }
    Observable<> OnClick() const { return _events.OnClick(); }
    /// Once this has been asked for, a click comes the hold time after the press, when no second press can follow.
    Observable<> OnDoubleClick() { return _events.OnDoubleClick(); }
    Observable<> OnHoldStarted() const { return _events.OnHoldStarted(); }
    Observable<> OnHoldCompleted() const { return _events.OnHoldCompleted(); }

private:
    void SubscribeLog(CompositeDisposable& disposable) override;

    const Buttons _id = Buttons::None;
    ButtonEvents _events;
};

namespace ButtonExtensions {
std::unique_ptr<Button> AsNewButton(KeyCode key, Seconds holdTime);
}

} // namespace InputElements
