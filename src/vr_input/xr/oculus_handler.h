#pragma once

#include "engine/devices/xr_state.h"
#include "vr_input/xr/xr_types.h"

namespace XrHandlers {

/// Follows the hands by their controllers, which stay present while the cameras merely cannot see them.
class OculusHandler final : public IXrHandler {
public:
    /// In every frame, changed or not.
    static Observable<bool> ControllerConnected(Hand hand);

    Observable<bool> LeftHandAcquired() override { return ControllerConnected(Hand::Left); }
    Observable<bool> RightHandAcquired() override { return ControllerConnected(Hand::Right); }
    Observable<Movement> LeftHandMovement() override { return HandMovement(Hand::Left); }
    Observable<Movement> RightHandMovement() override { return HandMovement(Hand::Right); }

private:
    static Observable<Movement> HandMovement(Hand hand);
};

} // namespace XrHandlers
