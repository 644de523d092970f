#pragma once

#include "engine/core/math.h"
#include "engine/reactive/streams.h"

namespace XrHandlers {

/// The platforms, each under the name by which a device reports it.
// clang-format off
enum class SupportedXrDevices {
    None, WindowsMR, Oculus, OculusStandalone, OculusAndroid, OculusGo, OculusQuest, OpenVR, daydream, cardboard,
    Hololens, OpenVR_WMR, OpenVR_Oculus, OpenVR_Vive, PlayStationVR,
};
// clang-format on

/// A hand's pose and speed in the tracking space.
struct Movement {
    Engine::Vec3 position;
    Engine::Quat rotation;
    Engine::Vec3 velocity, angularVelocity;
    bool operator==(const Movement&) const = default;
};

/// A platform's way of following the hands.
class IXrHandler {
public:
    virtual ~IXrHandler() = default;

    /// True while that hand's controller is present. A value may repeat.
    virtual Engine::Observable<bool> LeftHandAcquired() = 0;
    virtual Engine::Observable<bool> RightHandAcquired() = 0;
    virtual Engine::Observable<Movement> LeftHandMovement() = 0;
    virtual Engine::Observable<Movement> RightHandMovement() = 0;
};

} // namespace XrHandlers

using SupportedXrDevicesProperty = Engine::ReactiveProperty<XrHandlers::SupportedXrDevices>;
