#pragma once

#include "vr_input/devices/oculus_controller.h"

namespace Controllers {

class OpenVrController;

/// A wand: a trigger, a grip, a menu button and a touchpad, and no stick. The headset reports it in either hand, or an
/// `OpenVrController` turns out to be one.
class ViveController final : public OculusController {
public:
    explicit ViveController(const Setup& setup);
    /// Shares the elements of the other, which must outlive it.
    explicit ViveController(const OpenVrController& controller);

    SupportedControllers Type() const override { return SupportedControllers::ViveController; }
    /// Adds the bindings of this kind alone, to whatever it has.
    void InitOpenVrInteraction(IControllerMapping& mapping);
};

} // namespace Controllers
