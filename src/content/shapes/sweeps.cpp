/*
 * Turns knots with radii into geometry by first running a smooth curve through them. Tube and Pipe
 * share Sample, which also drops knots that coincide; Tube then makes a solid for each pair of
 * neighbours, while Pipe joins rings of vertices into a mesh. Plate splines a grid both ways and
 * cuts it into facets.
 */
#include "content/shapes/sweeps.h"

#include <glm/gtx/spline.hpp>

#include <numbers>

namespace Content {
namespace {

constexpr float Coincident = 1e-3f;

/// The slope at `b`, scaled to a span of the given length, so that unevenly spaced knots make no loops.
Vec3 Tangent(Vec3 a, Vec3 b, Vec3 c, float span) {
    const float before = glm::distance(a, b), after = glm::distance(b, c);
    // At the end of an open curve the neighbour is the knot itself, so one distance is zero; the
    // chord then gives the direction without a division by zero.
    if (before < Coincident || after < Coincident) return Engine::Normalized(c - a) * span;
    return ((b - a) / before + (c - b) / after) * (span / 2);
}

// The harmonic mean of the steps before and after, or zero where the radius turns or stays level:
// steps of 2 and 4 give 16 / 6, about 2.7. It stays below twice the smaller step, which keeps the
// curve between its knots.
Vec2 MonotoneSlope(Vec2 a, Vec2 b, Vec2 c) {
    Vec2 slope;
    for (int i = 0; i < 2; ++i) {
        const float before = b[i] - a[i], after = c[i] - b[i];
        slope[i] = before * after > 0 ? 2 * before * after / (before + after) : 0;
    }
    return slope;
}

std::vector<Knot> Sample(const SweepPath& path, int steps) {
    std::vector<Knot> knots = Spline(path.knots, path.straight ? 1 : steps, path.closed);
    // Coinciding neighbours would make spans of length zero, by which Tube divides. Only
    // neighbours are compared, so a closed curve keeps its last knot, the repeat of its first.
    const auto repeats = std::ranges::unique(
        knots, [](const Knot& a, const Knot& b) { return glm::distance(a.position, b.position) < Coincident; });
    knots.erase(repeats.begin(), repeats.end());
    return knots;
}

/// The unit vector at right angles to `along` that lies nearest to `wanted`.
Vec3 Across(Vec3 along, Vec3 wanted) {
    // `along` must be a unit vector. If `wanted` is parallel to it, the y axis is tried; if that
    // is parallel too, z is at right angles.
    for (const Vec3 candidate : {wanted, Vec3(0, 1, 0)})
        if (const Vec3 rest = candidate - along * glm::dot(candidate, along); glm::length(rest) > 0.01f)
            return glm::normalize(rest);
    return {0, 0, 1};
}

} // namespace

std::vector<Knot> Spline(std::span<const Knot> knots, int steps, bool closed) {
    // Four knots in 6 steps give 3 * 6 + 1 = 19 samples when open and 4 * 6 + 1 = 25 when closed,
    // the last being the first knot again. At least one knot is required.
    const int count = int(knots.size()), spans = closed ? count : count - 1;
    const auto at = [&](int i) { return knots[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    std::vector<Knot> curve;
    for (int i = 0; i < spans; ++i) {
        const Knot a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
        const float span = glm::distance(b.position, c.position);
        const Vec3 leaving = Tangent(a.position, b.position, c.position, span);
        const Vec3 arriving = Tangent(b.position, c.position, d.position, span);
        const Vec2 slopeB = MonotoneSlope(a.radii, b.radii, c.radii), slopeC = MonotoneSlope(b.radii, c.radii, d.radii);
        for (int step = 0; step < steps; ++step) {
            const float t = float(step) / float(steps);
            curve.push_back({glm::hermite(b.position, leaving, c.position, arriving, t),
                             glm::hermite(b.radii, slopeB, c.radii, slopeC, t)});
        }
    }
    curve.push_back(at(spans));
    return curve;
}

std::vector<Solid> Tube(const SweepPath& path) {
    const std::vector<Knot> knots = Sample(path, 6);
    std::vector<Solid> segments;
    for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
        const Vec3 span = knots[i + 1].position - knots[i].position;
        const float length = glm::length(span);
        // A flat tube's inner joints need longer caps than its ends, or its edges are notched wherever it bends.
        const auto radii = [&](std::size_t k) {
            // The third radius is the cap's length along the tube. With radii 6.8 and 3 and a
            // segment 5 long, it is 5 at a joint and 3 at an open end.
            const Vec2 r = knots[k].radii;
            const bool isEnd = !path.closed && (k == 0 || k + 1 == knots.size());
            return Vec3(r, std::clamp(isEnd ? 0 : length, std::min(r.x, r.y), std::max(r.x, r.y)));
        };
        const Vec3 along = span / length, across = Across(along, path.across);
        const Vec3 start = radii(i), end = radii(i + 1), mean = (start + end) / 2.f;
        // Without the lead, each cap would stand out of a tapering tube as a ring.
        const float taper = ((end.x - start.x) / mean.x + (end.y - start.y) / mean.y) / (2 * length);
        // From a round radius of 4 to 2 over a length of 10, the taper is -1/15 and the mean 3, so
        // the lead is -0.6.
        const float lead = std::clamp(taper * mean.z * mean.z, -mean.z, mean.z);
        segments.push_back(
            TubeSegment{knots[i].position, along, across, glm::cross(along, across), length, start, end, lead});
    }
    return segments;
}

std::vector<Solid> Plate(const std::vector<std::vector<Knot>>& rows) {
    constexpr int Steps = 5;
    // Three rows of four knots give 16 columns, each splined from 3 knots to 11. Repeats must stay
    // in, or the columns would differ in length and the facets could not pair them.
    std::vector<std::vector<Knot>> columns((rows.front().size() - 1) * Steps + 1);
    for (const auto& row : rows) {
        const std::vector<Knot> smooth = Spline(row, Steps);
        for (std::size_t i = 0; i < smooth.size(); ++i) columns[i].push_back(smooth[i]);
    }
    for (auto& column : columns) column = Spline(column, Steps);

    std::vector<Solid> facets;
    const auto add = [&](const Knot& a, const Knot& b, const Knot& c) {
        facets.push_back(Facet{a.position, b.position, c.position, {a.radii.x, b.radii.x, c.radii.x}});
    };
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
        for (std::size_t k = 0; k + 1 < columns[i].size(); ++k) {
            add(columns[i][k], columns[i + 1][k], columns[i + 1][k + 1]);
            add(columns[i][k], columns[i + 1][k + 1], columns[i][k + 1]);
        }
    }
    return facets;
}

Mesh Pipe(const SweepPath& path, Color colour) {
    const std::vector<Knot> knots = Sample(path, 6);
    if (knots.size() < 2) return {};
    const float widest = std::ranges::max(knots | std::views::transform([](const Knot& k) { return k.radii.x; }));
    const auto sides = std::uint32_t(std::clamp(6 + 2 * widest, 8.f, 24.f));

    Mesh mesh;
    Vec3 across = path.across;
    // Reads `across` by reference, so the loop must update it before adding a ring. Rings must
    // come in path order, since the triangles join each one to the next stored.
    const auto addRing = [&](Vec3 centre, Vec3 along, Vec2 radii) {
        for (std::uint32_t side = 0; side < sides; ++side) {
            const float angle = 2 * std::numbers::pi_v<float> * float(side) / float(sides);
            mesh.positions.push_back(centre + across * (radii.x * std::cos(angle)) +
                                     glm::cross(along, across) * (radii.y * std::sin(angle)));
        }
    };
    std::array<Vec3, 2> tips;
    const std::size_t last = knots.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const auto& [centre, radii] = knots[i];
        const Vec3 along = Engine::Normalized(knots[std::min(i + 1, last)].position - knots[i ? i - 1 : 0].position);
        // A round pipe carries its frame along, so that it never twists; a flat one must keep facing the same way.
        across = Across(along, radii.x == radii.y ? across : path.across);
        const Vec3 bulge = along * std::min(radii.x, radii.y);
        // At 0.7 of both the bulge and the radius, the extra ring lies near 45 degrees on the
        // rounded end.
        if (i == 0) addRing(centre - bulge * 0.7f, along, radii * 0.7f);
        addRing(centre, along, radii);
        if (i == last) addRing(centre + bulge * 0.7f, along, radii * 0.7f);
        tips[i != 0] = i == 0 ? centre - bulge : centre + bulge;
    }

    // Both tips follow the rings, the starting one first. Two knots and 8 sides give 4 rings, 34
    // vertices and 64 triangles.
    const auto firstTip = std::uint32_t(mesh.positions.size()), lastRing = firstTip - sides;
    mesh.positions.insert(mesh.positions.end(), tips.begin(), tips.end());
    for (std::uint32_t a = 0; a < sides; ++a) {
        const std::uint32_t b = (a + 1) % sides;
        mesh.triangles.push_back({firstTip, b, a});
        mesh.triangles.push_back({firstTip + 1, lastRing + a, lastRing + b});
        for (std::uint32_t ring = 0, next = sides; ring < lastRing; ring += sides, next += sides) {
            mesh.triangles.push_back({ring + a, ring + b, next + b});
            mesh.triangles.push_back({ring + a, next + b, next + a});
        }
    }
    mesh.colors.assign(mesh.positions.size(), colour);
    return mesh;
}

} // namespace Content
