/*
 * Turns waypoints into a Bézier curve and moves a node along it at an even speed. The constructor
 * measures the curve in chords and stores the running length; `At` turns a share into a distance,
 * `Locate` finds the chord and curve parameter for it, and the segment gives the point.
 */
#include "engine/scene/path_tweens.h"

#include <stdexcept>

namespace Engine {

BezierPath::BezierPath(Vec3 start, std::span<const Vec3> waypoints, int resolution)
    : _resolution(std::max(resolution, 1)) {
    if (waypoints.size() % 3 != 0) throw std::invalid_argument("A Bezier path takes its waypoints in threes");
    for (std::size_t at = 0; at < waypoints.size(); at += 3) {
        // The waypoints put the end first, while `Segment` keeps it last, hence the changed order.
        _segments.push_back({start, waypoints[at + 1], waypoints[at + 2], waypoints[at]});
        start = waypoints[at];
    }
    float length = 0;
    for (const Segment& segment : _segments) {
        Vec3 from = segment.start;
        for (int step = 1; step <= _resolution; ++step) {
            const Vec3 to = segment.At(float(step) / float(_resolution));
            length += glm::distance(from, to);
            _lengths.push_back(length);
            from = to;
        }
    }
}

Vec3 BezierPath::Segment::At(float t) const {
    const float u = 1 - t;
    return u * u * u * start + 3 * u * u * t * leave + 3 * u * t * t * arrive + t * t * t * end;
}

std::pair<std::size_t, float> BezierPath::Locate(float distance) const {
    // Finds the first chord that ends at or beyond the distance. With two chords a segment and
    // lengths 1, 3, 4, 6, a distance of 3.5 falls halfway into chord 2, which is segment 1 at t =
    // (0 + 0.5) / 2 = 0.25. `_lengths` must not be empty.
    const auto chord = std::size_t(std::lower_bound(_lengths.begin(), _lengths.end(), distance) - _lengths.begin());
    const std::size_t last = std::min(chord, _lengths.size() - 1);
    const float before = last == 0 ? 0 : _lengths[last - 1];
    const float span = _lengths[last] - before;
    const float within = span > 0 ? glm::clamp((distance - before) / span, 0.f, 1.f) : 1.f;
    return {last / std::size_t(_resolution), (float(last % std::size_t(_resolution)) + within) / float(_resolution)};
}

Vec3 BezierPath::At(float share) const {
    if (_segments.empty()) return {};
    if (share >= 1) return _segments.back().end;
    // All points coincide, so there is no length to divide up.
    if (Length() <= 0) return _segments.front().start;
    const auto [segment, t] = Locate(glm::clamp(share, 0.f, 1.f) * Length());
    return _segments[segment].At(t);
}

Tween TweenPath(Node& node, std::vector<Vec3> waypoints, Seconds duration, int resolution) {
    if (waypoints.size() % 3 != 0 || waypoints.empty())
        throw std::invalid_argument("A Bezier path takes its waypoints in threes");
    Ref<Node> moved = node;
    return {node, duration, [moved, waypoints = std::move(waypoints), resolution]() -> Tween::Step {
                // Built when the tween begins, so the path starts from where the node is then.
                // Copies of the step share the one path.
                auto path = std::make_shared<BezierPath>(moved->Position(), waypoints, resolution);
                return [moved, path](float share) { moved->SetPosition(path->At(share)); };
            }};
}

} // namespace Engine
