#pragma once

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace Engine {

/// Cubic Bézier segments from a start point through groups of three waypoints: each segment's end, then its two control
/// points, the one that leaves the segment's start and the one that comes into its end. It is walked at an even speed,
/// measured along `resolution` chords a segment, and ends exactly on the last end point.
class BezierPath {
public:
    BezierPath(Vec3 start, std::span<const Vec3> waypoints, int resolution = 10);

    /// At a share of the whole length.
    Vec3 At(float share) const;
    float Length() const { return _lengths.empty() ? 0 : _lengths.back(); }

private:
    struct Segment {
        Vec3 start, leave, arrive, end;
        Vec3 At(float t) const;
    };
    /// Of the segment and its curve parameter.
    std::pair<std::size_t, float> Locate(float distance) const;

    std::vector<Segment> _segments;
    int _resolution;
    std::vector<float> _lengths; ///< Along the chords, at the end of each.
};

/// Moves the node along a Bézier path from where it is at the start; `waypoints` as `BezierPath` takes them.
/// Throws `std::invalid_argument` unless they come in threes.
Tween TweenPath(Node& node, std::vector<Vec3> waypoints, Seconds duration, int resolution = 10);

} // namespace Engine
