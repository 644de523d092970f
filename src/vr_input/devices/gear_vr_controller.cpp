/*
 * Builds one touchpad element from separate touch, press and swipe readings.
 */
#include "vr_input/devices/gear_vr_controller.h"

#include "vr_input/mapping/controller_mapping.h"

using namespace Engine;

namespace Controllers {

GearVrController::GearVrController(const Setup& setup) : OculusController(setup) {
    // Both buttons get the same stream, so a mere touch also counts as a press.
    _roles.touchpad = &AddElement<InputElements::Touchpad>(TouchpadPosition(), MakeButton(TouchpadTouched()),
                                                           MakeButton(TouchpadTouched()));
}

Observable<Swipe> GearVrController::Swipe() const {
    return _swipeUp.OnButtonDown()
        .SelectValue(::Swipe::Up)
        .Merge(_swipeDown.OnButtonDown().SelectValue(::Swipe::Down))
        .Merge(_swipeLeft.OnButtonDown().SelectValue(::Swipe::Left))
        .Merge(_swipeRight.OnButtonDown().SelectValue(::Swipe::Right));
}

Observable<> GearVrController::TouchpadUp() const {
    return ButtonPressed(XrButton::Touchpad).WhereIs(true).Merge(Swipe().SelectUnit());
}

Observable<bool> GearVrController::TouchpadTouched() const {
    // If a press and a swipe both end one touch, false arrives twice, and DistinctUntilChanged
    // drops the second.
    return TouchpadDown().SelectValue(true).Merge(TouchpadUp().SelectValue(false)).DistinctUntilChanged();
}

} // namespace Controllers
