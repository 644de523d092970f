/*
 * Gives each kind of solid a signed distance, negative inside, and rough measures for choosing a
 * grid. The two functions at the end pass a solid to the DistanceTo or MeasuresOf overload for its
 * type, so a type added to the variant needs both before this compiles. Ellipsoids and tubes share
 * one estimate; boxes and cylinders share one way of rounding edges.
 */
#include "content/shapes/solids.h"

#include <glm/gtx/component_wise.hpp>

#include <numbers>

namespace Content {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// The distances below run hundreds of millions of times, so they stay in plain floats, which remain quick in builds
// that hardly optimise.
float Dot(const Vec3& v, float x, float y, float z) {
    return v.x * x + v.y * y + v.z * z;
}

// The surface lies where the scaled level is 1, and dividing by the level's slope turns it back
// into a length. For a sphere this is exact: radius 2 and a point 3 away give 1.5 * 0.5 / 0.75 =
// 1. No radius may be zero.
float EllipsoidDistance(float x, float y, float z, float rx, float ry, float rz) {
    x /= rx, y /= ry, z /= rz;
    const float level = std::sqrt(x * x + y * y + z * z);
    const float smallest = std::fmin(rx, std::fmin(ry, rz));
    // At the centre the level and its slope both vanish, and the quotient would be 0 / 0.
    if (level < 1e-4f) return -smallest;
    x /= rx, y /= ry, z /= rz;
    // No point lies deeper than the smallest radius: with radii 4, 1, 1 the point (2, 0, 0) would
    // get -2 and is held at -1.
    return std::fmax(-smallest, level * (level - 1) / std::sqrt(x * x + y * y + z * z));
}

float DistanceTo(const Ellipsoid& s, const Vec3& p) {
    return EllipsoidDistance(p.x - s.centre.x, p.y - s.centre.y, p.z - s.centre.z, s.radii.x, s.radii.y, s.radii.z);
}

float DistanceTo(const RoundedBox& s, const Vec3& p) {
    // Measures to a box shrunk by the rounding, then takes the rounding off again, so the outer
    // size stays. With half size 1, rounding 0.2 and a point at x = 2, q.x is 1.2 and the distance
    // 1.
    const Vec3 q = glm::abs(p - s.centre) - s.halfSize + s.rounding;
    return glm::length(glm::max(q, 0.f)) + std::fmin(glm::compMax(q), 0.f) - s.rounding;
}

float DistanceTo(const Cylinder& s, const Vec3& p) {
    const float length = glm::distance(s.from, s.to);
    const Vec3 axis = (s.to - s.from) / length, offset = p - (s.from + s.to) / 2.f;
    const float along = glm::dot(offset, axis);
    // The same as the box in two coordinates, away from the axis and along it.
    const Vec2 q = Vec2(glm::length(offset - axis * along) - s.radius, std::abs(along) - length / 2) + s.rounding;
    return glm::length(glm::max(q, 0.f)) + std::fmin(glm::compMax(q), 0.f) - s.rounding;
}

float DistanceTo(const TubeSegment& s, const Vec3& p) {
    const float x = p.x - s.origin.x, y = p.y - s.origin.y, z = p.z - s.origin.z;
    const float along = Dot(s.along, x, y, z);
    // Picks the section to measure against, shifted by the lead. Without a lead the offset from it
    // is zero between the ends and grows past them, where the third radius rounds the cap: at 5
    // along a length of 4, the offset is 1.
    const float within = std::fmin(std::fmax(along + s.lead, 0.f), s.length), t = within / s.length;
    const Vec3 &start = s.startRadii, &end = s.endRadii;
    return EllipsoidDistance(Dot(s.across, x, y, z), Dot(s.through, x, y, z), along - within,
                             start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t,
                             start.z + (end.z - start.z) * t);
}

float DistanceTo(const Facet& s, const Vec3& p) {
    const float ux = s.b.x - s.a.x, uy = s.b.y - s.a.y, uz = s.b.z - s.a.z;
    const float vx = s.c.x - s.a.x, vy = s.c.y - s.a.y, vz = s.c.z - s.a.z;
    const float px = p.x - s.a.x, py = p.y - s.a.y, pz = p.z - s.a.z;
    const float uu = ux * ux + uy * uy + uz * uz, vv = vx * vx + vy * vy + vz * vz, uv = ux * vx + uy * vy + uz * vz;
    const float up = ux * px + uy * py + uz * pz, vp = vx * px + vy * py + vz * pz;
    const auto distanceAt = [=, &s](float u, float v) {
        const float x = px - ux * u - vx * v, y = py - uy * u - vy * v, z = pz - uz * u - vz * v;
        return std::sqrt(x * x + y * y + z * z) - Dot(s.radii, 1 - u - v, u, v);
    };
    // Finds the point's foot on the plane as shares u of b and v of c. A triangle that is nearly a
    // line has hardly any determinant and is left to its edges.
    if (const float determinant = uu * vv - uv * uv; determinant > 1e-6f * uu * vv) {
        const float u = (vv * up - uv * vp) / determinant, v = (uu * vp - uv * up) / determinant;
        if (u >= 0 && v >= 0 && u + v <= 1) return distanceAt(u, v);
    }
    // Testing the limits first keeps an edge of no length from dividing by zero.
    const auto share = [](float part, float whole) { return part <= 0 ? 0 : part >= whole ? 1 : part / whole; };
    const float third = share(vp - up + uu - uv, uu - 2 * uv + vv);
    return std::fmin(std::fmin(distanceAt(share(up, uu), 0), distanceAt(0, share(vp, vv))),
                     distanceAt(1 - third, third));
}

float DistanceTo(const HalfSpace& s, const Vec3& p) {
    // The side that the normal points to is inside, hence the minus. The normal must have unit
    // length.
    return -Dot(s.normal, p.x - s.point.x, p.y - s.point.y, p.z - s.point.z);
}

float DistanceTo(const CustomSolid& s, const Vec3& p) {
    return s.distance(p);
}

// Half the surface of a box of this size, so half sizes need a factor of 8.
float FaceAreas(Vec3 size) {
    return size.x * size.y + size.y * size.z + size.z * size.x;
}

Bounds Around(Vec3 a, Vec3 b, float margin) {
    return {glm::min(a, b) - margin, glm::max(a, b) + margin};
}

Measures MeasuresOf(const Ellipsoid& s) {
    return {Bounds::Around(s.centre, s.radii * 2.f), 4 * Pi / 3 * FaceAreas(s.radii), glm::compMin(s.radii)};
}

Measures MeasuresOf(const RoundedBox& s) {
    return {Bounds::Around(s.centre, s.halfSize * 2.f), 8 * FaceAreas(s.halfSize), glm::compMin(s.halfSize)};
}

Measures MeasuresOf(const Cylinder& s) {
    const float length = glm::distance(s.from, s.to);
    // A margin of the radius on every side is loose along the axis but holds at any tilt.
    return {Around(s.from, s.to, s.radius), 2 * Pi * s.radius * (length + s.radius), std::min(s.radius, length / 2)};
}

Measures MeasuresOf(const TubeSegment& s) {
    // Area and thinness use the mean of the two ends, but the bounds take the largest radius, as
    // they must hold the whole segment.
    const Vec3 radii = (s.startRadii + s.endRadii) / 2.f;
    return {Around(s.origin, s.origin + s.along * s.length, glm::compMax(glm::max(s.startRadii, s.endRadii))),
            Pi * (radii.x + radii.y) * s.length, std::min(radii.x, radii.y)};
}

Measures MeasuresOf(const Facet& s) {
    // The cross product's length is twice the triangle's area, which counts both faces.
    return {Around(glm::min(s.a, glm::min(s.b, s.c)), glm::max(s.a, glm::max(s.b, s.c)), glm::compMax(s.radii)),
            glm::length(glm::cross(s.b - s.a, s.c - s.a)), glm::compMin(s.radii)};
}

Measures MeasuresOf(const HalfSpace&) {
    constexpr float Vast = 1e5f;
    return {{Vec3(-Vast), Vec3(Vast)}, 0, Vast};
}

Measures MeasuresOf(const CustomSolid& s) {
    return {s.bounds, FaceAreas(s.bounds.Size()), s.thinness};
}

} // namespace

float Distance(const Solid& solid, Vec3 point) {
    return std::visit([&](const auto& each) { return DistanceTo(each, point); }, solid);
}

Measures Measure(const Solid& solid) {
    return std::visit([](const auto& each) { return MeasuresOf(each); }, solid);
}

} // namespace Content
