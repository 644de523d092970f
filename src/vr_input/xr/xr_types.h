#pragma once

#include "engine/engine.h"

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
    Vec3 position;
    Quat rotation;
    Vec3 velocity, angularVelocity;
    bool operator==(const Movement&) const = default;
};

/// A platform's way of following the hands.
class IXrHandler {
public:
    virtual ~IXrHandler() = default;

    /// True while that hand's controller is present. A value may repeat.
    virtual Observable<bool> LeftHandAcquired() = 0;
    virtual Observable<bool> RightHandAcquired() = 0;
    virtual Observable<Movement> LeftHandMovement() = 0;
    virtual Observable<Movement> RightHandMovement() = 0;
};

} // namespace XrHandlers

using SupportedXrDevicesProperty = ReactiveProperty<XrHandlers::SupportedXrDevices>;
