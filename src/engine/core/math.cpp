/*
 * Builds and takes apart rotations, and measures vectors, angles, planes and boxes. Most direction
 * arguments pass through `Normalized`, which turns a vector too short to have a direction into
 * exact zero, and the callers test for that zero to choose a fallback instead of dividing by
 * almost nothing.
 */
#include "engine/core/math.h"

#include <cmath>

namespace Engine {
namespace {

constexpr float ShortestDirection = 1e-6f;

/// Into [0, 360), with rounding noise around a full turn read as 0.
float WrapDegrees(double radians) {
    const double degrees = glm::degrees(radians);
    // Without this, -0.00001 would come out as nearly 360. A plain -90 becomes 270.
    if (std::abs(degrees) < 1e-4) return 0;
    return float(degrees < 0 ? degrees + 360 : degrees);
}

Vec3 AnyPerpendicular(Vec3 unit) {
    // Switches to the other axis when `unit` is nearly vertical, where the cross product with up
    // would vanish.
    return glm::normalize(glm::cross(std::abs(unit.y) < 0.9f ? Direction::Up : Direction::Right, unit));
}

} // namespace

Quat Euler(Vec3 degrees) {
    return AngleAxis(degrees.y, Direction::Up) * AngleAxis(degrees.x, Direction::Right) *
           AngleAxis(degrees.z, Direction::Forward);
}

Vec3 EulerAngles(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // The horizontal length of the turned forward axis, which is the cosine of the pitch. As it is
    // never negative, pitch stays within 90 degrees of level: a pitch of 100 reads back as pitch
    // 80, yaw 180, roll 180.
    const double level = std::hypot(m[2][0], m[2][2]);
    const float pitch = WrapDegrees(std::atan2(-m[2][1], level));
    // Looking straight up or down, yaw and roll are one turn; it is reported as yaw.
    if (level < 1e-5) return {pitch, WrapDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {pitch, WrapDegrees(std::atan2(m[2][0], m[2][2])), WrapDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0) ? Quat() : glm::angleAxis(glm::radians(degrees), unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return {};
    const Vec3 x = Normalized(glm::cross(up, z));
    // `up` lies along `forward` and fixes no sideways axis, so the shortest turn is used and `up`
    // is ignored.
    if (x == Vec3(0)) return FromToRotation(Direction::Forward, z);
    return glm::normalize(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from), b = Normalized(to);
    if (a == Vec3(0) || b == Vec3(0)) return {};
    const float cosine = glm::dot(a, b);
    // For opposite vectors both parts of the quaternion below go to zero. Any perpendicular axis
    // serves for the half turn.
    if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(a));
    // Normalizing this halves the angle: at 90 degrees both parts have length 1, so w becomes
    // 0.707, the cosine of 45.
    return glm::normalize(Quat(1 + cosine, glm::cross(a, b)));
}

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > ShortestDirection ? vector / length : Vec3(0);
}

Vec2 Normalized(Vec2 vector) {
    return Normalized(Vec3(vector, 0));
}

float Angle(Vec3 from, Vec3 to) {
    // Both arguments scale with the two lengths, so the vectors need not be of unit length. It
    // stays precise near 0 and 180, where an arccosine would not.
    return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

float Angle(Quat from, Quat to) {
    const Quat turn = glm::conjugate(from) * to;
    // A quaternion and its negative are the same rotation; the absolute value picks the shorter
    // turn, at most 180.
    return glm::degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // About up, the turn from forward to right is +90, in keeping with positive yaw.
    return glm::dot(glm::cross(from, to), axis) < 0 ? -Angle(from, to) : Angle(from, to);
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes 20.
    return std::remainder(to - from, 360.f);
}

Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal) {
    const Vec3 unit = Normalized(normal);
    return vector - unit * glm::dot(vector, unit);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

bool IsFinite(Vec3 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

bool IsFinite(Quat rotation) {
    return IsFinite(Vec3(rotation.x, rotation.y, rotation.z)) && std::isfinite(rotation.w);
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float InverseLerp(float from, float to, float value) {
    // An empty range gives 0 instead of dividing by zero. A falling one works too: 7.5 between 10
    // and 0 gives 0.25.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

std::optional<float> Plane::Intersect(const Ray& ray) const {
    const float approach = glm::dot(ray.direction, normal);
    // A ray parallel to the plane never meets it, and one lying within it counts as a miss as
    // well.
    if (std::abs(approach) < ShortestDirection) return std::nullopt;
    const float distance = -DistanceTo(ray.origin) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

bool Bounds::Intersects(const Bounds& other) const {
    // Boxes that merely touch count as intersecting.
    return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 center = matrix * Vec4(Center(), 1), half = Extents();
    // Adds up how far each half side reaches along each axis, which spares transforming eight
    // corners. A cube of half side 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along
    // x.
    const Vec3 reach =
        glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y + glm::abs(Vec3(matrix[2])) * half.z;
    return {center - reach, center + reach};
}

std::array<Vec3, 8> Bounds::Corners() const {
    std::array<Vec3, 8> corners;
    // Each bit of the index picks min or max for one axis: corner 5 has max x, min y and max z.
    for (int i = 0; i < 8; ++i) corners[i] = glm::mix(min, max, glm::bvec3(i & 1, i & 2, i & 4));
    return corners;
}

} // namespace Engine
