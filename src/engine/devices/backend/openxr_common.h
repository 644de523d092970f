#pragma once

#include "engine/core/math.h"
#include "engine/devices/device_error.h"

#include <openxr/openxr.h>

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

/// What every part of the OpenXR back end needs: errors, ownership of handles, and the change of handedness.
namespace Engine::OpenXr {

/// Throws a `DeviceError` that names the step, unless `result` is one of the successes; a `RuntimeLost` when the
/// runtime has gone away.
XrResult Check(XrResult result, std::string_view step);

/// The instance or the session is lost: the runtime stopped, or the headset was unplugged. Another may answer later.
class RuntimeLost : public DeviceError {
public:
    using DeviceError::DeviceError;
};

template <class Handle>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, XrResult (*)(Handle)>;

/// The two calls by which OpenXR hands out a list.
template <class T, class Call>
std::vector<T> Enumerate(std::string_view step, Call call, const T& blank = {}) {
    std::uint32_t count = 0;
    Check(call(0, &count, nullptr), step);
    std::vector<T> items(count, blank);
    if (count > 0) Check(call(count, &count, items.data()), step);
    items.resize(count, blank);
    return items;
}

inline constexpr XrPosef Identity{.orientation = {0, 0, 0, 1}};

// OpenXR is right-handed and looks along -z. Mirroring z turns rotations about x and y the other way.
inline Vec3 ToVector(XrVector3f v) {
    return {v.x, v.y, -v.z};
}
inline Vec3 ToAngularVelocity(XrVector3f v) {
    return {-v.x, -v.y, v.z};
}
inline Pose ToPose(const XrPosef& pose) {
    const XrQuaternionf& q = pose.orientation;
    return {ToVector(pose.position), Quat(q.w, -q.x, -q.y, q.z)};
}

} // namespace Engine::OpenXr
