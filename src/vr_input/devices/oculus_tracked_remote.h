/*
 * Reads a remote's back button, touchpad and trigger as streams, and builds its elements from
 * them. The back button is added as its member is initialised, and the trigger and touchpad follow
 * in the constructor's body.
 */
#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/devices/oculus_controller.h"

namespace Controllers {

/// A small remote with a touchpad, a back button, and a trigger that is either up or down.
class OculusTrackedRemote final : public OculusController {
public:
    explicit OculusTrackedRemote(const Setup& setup);

    SupportedControllers Type() const override { return SupportedControllers::OculusTrackedRemote; }
    InputElements::Button& Back() const { return _back; }

    Engine::Observable<bool> BackPressed() const { return ButtonPressed(Engine::XrButton::Back); }
    Engine::Observable<Engine::Vec2> TouchpadPosition() const { return AxisPosition(&Engine::XrController::touchpad); }
    Engine::Observable<bool> TouchpadPressed() const { return ButtonPressed(Engine::XrButton::Touchpad); }
    Engine::Observable<bool> TouchpadTouched() const { return ButtonTouched(Engine::XrButton::Touchpad); }
    Engine::Observable<bool> TriggerPressed() const { return ButtonPressed(Engine::XrButton::Trigger); }
    Engine::Observable<float> TriggerPosition() const;

private:
    // The base is complete before this initialiser runs, so `AddButton` and the stream can be used
    // here. A reference cannot be bound again, so `Back()` gives the same element throughout.
    InputElements::Button& _back = AddButton(BackPressed());
};

} // namespace Controllers
