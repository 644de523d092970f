#pragma once

#include "vr_input/devices/oculus_controller.h"

namespace Controllers {

/// A motion controller: a trigger, a grip, a menu button, a stick and a touchpad in either hand. The headset reports
/// it, or an `OpenVrController` turns out to be one.
class WmrController final : public OculusController {
public:
    explicit WmrController(const Setup& setup);

    SupportedControllers Type() const override { return SupportedControllers::WmrController; }
    /// Adds the bindings of this kind alone, to whatever it has.
    void InitOpenVrInteraction(IControllerMapping& mapping);
};

} // namespace Controllers
