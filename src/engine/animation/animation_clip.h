#pragma once

#include "engine/core/math.h"
#include "engine/core/time.h"

#include <string>
#include <vector>

namespace Engine {

/// The keys of one part of one node's local pose.
struct AnimationTrack {
    enum class Property { Position, Rotation, Scale };

    std::size_t node = 0; ///< Its place among the animator's targets.
    Property property = Property::Position;
    std::vector<float> times; ///< Rising, and at least one.
    std::vector<Vec4> values; ///< One for each time. A rotation is (x, y, z, w).
    bool stepped = false;

    /// Before the first key and after the last, their values hold.
    Vec4 Sample(float time) const;
};

/// A movement of some nodes. Plain data, shared by the animators that play it.
struct AnimationClip {
    std::string name;
    Seconds length{};
    std::vector<AnimationTrack> tracks;
    bool loops = false; ///< Starts again at its end, or at its start when it plays backwards.
};

} // namespace Engine
