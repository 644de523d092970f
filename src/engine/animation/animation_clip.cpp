/*
 * Finds the keys on either side of a time and blends their values, turning rotations by slerp.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace Engine {

Vec4 AnimationTrack::Sample(float time) const {
    // The first key later than `time`: with keys at 0, 1 and 2, time 1 gives 2.
    const std::size_t next = std::ranges::upper_bound(times, time) - times.begin();
    if (next == 0) return values.front();
    if (next == times.size() || stepped) return values[next - 1];
    const Vec4 from = values[next - 1], to = values[next];
    const float t = InverseLerp(times[next - 1], times[next], time);
    if (property != Property::Rotation) return Lerp(from, to, t);
    const Quat rotation = Slerp(Quat(from.w, Vec3(from)), Quat(to.w, Vec3(to)), t);
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

} // namespace Engine
