#pragma once

#include "engine/devices/xr_state.h"
#include "engine/reactive/subject.h"
#include "vr_input/xr/xr_types.h"

namespace XrHandlers {

/// Follows the hands by their controllers, which stay present while the cameras merely cannot see them.
class OculusHandler final : public IXrHandler {
public:
    /// In every frame, changed or not.
    static Engine::Observable<bool> ControllerConnected(Engine::Hand hand);

    Engine::Observable<bool> LeftHandAcquired() override { return ControllerConnected(Engine::Hand::Left); }
    Engine::Observable<bool> RightHandAcquired() override { return ControllerConnected(Engine::Hand::Right); }
    Engine::Observable<Movement> LeftHandMovement() override { return HandMovement(Engine::Hand::Left); }
    Engine::Observable<Movement> RightHandMovement() override { return HandMovement(Engine::Hand::Right); }

private:
    static Engine::Observable<Movement> HandMovement(Engine::Hand hand);
};

} // namespace XrHandlers
