#pragma once

#include "vr_input/devices/oculus_controller.h"

namespace Controllers {

/// A small remote with a touchpad, a back button, and a trigger that is either up or down.
class OculusTrackedRemote final : public OculusController {
public:
    explicit OculusTrackedRemote(const Setup& setup);

    SupportedControllers Type() const override { return SupportedControllers::OculusTrackedRemote; }
    InputElements::Button& Back() const { return _back; }

    Observable<bool> BackPressed() const { return ButtonPressed(XrButton::Back); }
    Observable<Vec2> TouchpadPosition() const { return AxisPosition(&XrController::touchpad); }
    Observable<bool> TouchpadPressed() const { return ButtonPressed(XrButton::Touchpad); }
    Observable<bool> TouchpadTouched() const { return ButtonTouched(XrButton::Touchpad); }
    Observable<bool> TriggerPressed() const { return ButtonPressed(XrButton::Trigger); }
    Observable<float> TriggerPosition() const;

private:
    void InitDevice(IControllerMapping& mapping) override;

    InputElements::Button& _back = AddButton(BackPressed());
};

} // namespace Controllers
