#pragma once

#include "engine/devices/key_code.h"
#include "engine/reactive/subject.h"
#include "vr_input/elements/button_events.h"
#include "vr_input/elements/input_element.h"

namespace InputElements {

/// Anything that is pressed. A press shorter than the hold time is a click, and a longer one a hold.
class Button final : public InputElement {
public:
    Button(Buttons id, Engine::Seconds holdTime);
    Button(Engine::KeyCode key, Engine::Seconds holdTime);
    Button(const Engine::Observable<bool>& buttonPressed, Engine::Seconds holdTime);

    Buttons Id() const { return _id; }
    const Engine::ReadOnlyReactiveProperty<bool>& ButtonPressedProperty() const {
        return _events.ButtonPressedProperty();
    }
    bool ButtonState() const { return _events.ButtonPressed(); }

    /// These two also tell a new subscriber the present state, so a button at rest begins with an "up".
    Engine::Observable<> OnButtonDown() const { return _events.OnButtonDown(); }
    Engine::Observable<> OnButtonUp() const { return _events.OnButtonUp(); }
    Engine::Observable<> OnClick() const { return _events.OnClick(); }
    /// Once this has been asked for, a click comes the hold time after the press, when no second press can follow.
    Engine::Observable<> OnDoubleClick() { return _events.OnDoubleClick(); }
    Engine::Observable<> OnHoldStarted() const { return _events.OnHoldStarted(); }
    Engine::Observable<> OnHoldCompleted() const { return _events.OnHoldCompleted(); }

private:
    void SubscribeLog(Engine::CompositeDisposable& disposable) override;

    const Buttons _id = Buttons::None;
    ButtonEvents _events;
};

namespace ButtonExtensions {
std::unique_ptr<Button> AsNewButton(Engine::KeyCode key, Engine::Seconds holdTime);
}

} // namespace InputElements
