/*
 * Builds a button from a named button, a key or any stream of pressed states. Each source goes
 * through `WhileEnabled` into the button's `ButtonEvents`, along with a function that tells when
 * the latest change happened. Clicks and holds are worked out there.
 */
#include "vr_input/elements/button.h"

#include "engine/devices/input.h"
#include "vr_input/elements/input_rx.h"

using namespace Engine;

namespace InputElements {

// Keys carry their own times, so that a quick click is one however slow the frames are.

Button::Button(Buttons id, Seconds holdTime)
    : _id(id), _events(WhileEnabled(InputRx::GetButtonAsObservable(id)), holdTime, [id] {
          return Service<Input>().Button(NameOf(id)).changedAt;
      }) {}

Button::Button(KeyCode key, Seconds holdTime)
    : _events(WhileEnabled(InputRx::GetKeyAsObservable(key)), holdTime,
              [key] { return Service<Input>().Key(key).changedAt; }) {}

// A plain stream carries no times, so each change is timed by the real clock as it arrives. The id
// stays `None`, as it does for a key.
Button::Button(const Observable<bool>& buttonPressed, Seconds holdTime)
    : _events(WhileEnabled(buttonPressed), holdTime, [] { return Time::Now(TimeBase::Real); }) {}

void Button::SubscribeLog(CompositeDisposable& disposable) {
    ButtonPressedProperty()
        .Subscribe([](bool pressed) { Engine::Log::Info("ButtonState = {}", pressed ? "True" : "False"); })
        .AddTo(disposable);
    const auto log = [&](const Observable<>& event, const char* name) {
        event.Subscribe([name] { Engine::Log::Info("{}", name); }).AddTo(disposable);
    };
    log(OnButtonDown(), "OnButtonDown");
    log(OnButtonUp(), "OnButtonUp");
    log(OnClick(), "OnClick");
    log(OnHoldStarted(), "OnHoldStarted");
    log(OnHoldCompleted(), "OnHoldCompleted");
    // Asking for double clicks affects the button itself: once it is logged, its clicks wait for
    // the hold time.
    log(OnDoubleClick(), "OnDoubleClick");
}

std::unique_ptr<Button> ButtonExtensions::AsNewButton(KeyCode key, Seconds holdTime) {
    return std::make_unique<Button>(key, holdTime);
}

} // namespace InputElements
