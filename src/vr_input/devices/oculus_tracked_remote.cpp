/*
 * Makes a remote's trigger and touchpad from the headset's readings and stores their addresses in
 * `_roles`.
 */
#include "vr_input/devices/oculus_tracked_remote.h"

#include "vr_input/mapping/controller_mapping.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;

namespace Controllers {

OculusTrackedRemote::OculusTrackedRemote(const Setup& setup) : OculusController(setup) {
    _roles.trigger = &AddElement<InputElements::Trigger>(TriggerPosition(), InputSettings().DefaultTriggerSettings(),
                                                         MakeButton(TriggerPressed()));
    _roles.touchpad = &AddElement<InputElements::Touchpad>(TouchpadPosition(), MakeButton(TouchpadPressed()),
                                                           MakeButton(TouchpadTouched()));
}

// The trigger reports no travel, only up or down, so a press stands for the whole of it: down
// gives 1 and up gives 0.
Observable<float> OculusTrackedRemote::TriggerPosition() const {
    return TriggerPressed().Select([](bool pressed) { return pressed ? 1.f : 0.f; });
}

} // namespace Controllers
