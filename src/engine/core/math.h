#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <optional>

/// Space is in metres and degrees, and left-handed: +x right, +y up, +z forward.
/// Vectors start as zero, and quaternions and matrices as the identity.
namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Direction {
inline const Vec3 Right{1, 0, 0}, Left{-1, 0, 0}, Up{0, 1, 0}, Down{0, -1, 0}, Forward{0, 0, 1}, Back{0, 0, -1};
}

/// Applies z, then x, then y. Positive yaw (y) turns right, positive pitch (x) looks down.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
/// Each angle in [0, 360); upright reads as exactly 0.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Points +z along `forward`. The identity for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = Direction::Up);
Quat FromToRotation(Vec3 from, Vec3 to);

/// Unit length, or zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 vector);
Vec2 Normalized(Vec2 vector);
float Angle(Vec3 from, Vec3 to);
float Angle(Quat from, Quat to);
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// The shortest turn from one angle to another, in [-180, 180].
float DeltaAngle(float from, float to);
Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
bool IsFinite(Vec3 vector);
bool IsFinite(Quat rotation);

inline float Clamp01(float value) {
    return glm::clamp(value, 0.f, 1.f);
}
/// `t` is clamped to [0, 1]; glm::mix is the unclamped form.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * Clamp01(t);
}
Quat Slerp(Quat from, Quat to, float t);
/// Where `value` lies between the two, clamped to [0, 1].
float InverseLerp(float from, float to, float value);

/// Red, green and blue as a screen shows them (sRGB), and straight alpha.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }

    bool operator==(const Color&) const = default;
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
};

namespace Colors {
inline constexpr Color White{1, 1, 1}, Black{0, 0, 0}, Clear{0, 0, 0, 0}, Grey{0.5f, 0.5f, 0.5f}, Red{1, 0, 0},
    Green{0, 1, 0}, Blue{0, 0, 1}, Cyan{0, 1, 1}, Yellow{1, 0.92f, 0.016f};
}

struct Pose {
    Vec3 position;
    Quat rotation;
    bool operator==(const Pose&) const = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction = Direction::Forward; ///< Of unit length.

    Vec3 At(float distance) const { return origin + direction * distance; }
    bool operator==(const Ray&) const = default;
};

struct Plane {
    Vec3 point;
    Vec3 normal = Direction::Up; ///< Of unit length.

    /// Positive on the side that the normal points to.
    float DistanceTo(Vec3 position) const { return glm::dot(position - point, normal); }
    /// How far along the ray the plane lies, if it lies ahead.
    std::optional<float> Intersect(const Ray& ray) const;
};

/// A box along the axes.
struct Bounds {
    Vec3 min, max;

    static Bounds Around(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Vec3 Extents() const { return Size() * 0.5f; }
    Vec3 ClosestPoint(Vec3 point) const { return glm::clamp(point, min, max); }
    bool Contains(Vec3 point) const { return ClosestPoint(point) == point; }
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vec3 point) { *this = {glm::min(min, point), glm::max(max, point)}; }
    void Encapsulate(const Bounds& other) { *this = {glm::min(min, other.min), glm::max(max, other.max)}; }
    /// The box around this one after an affine transformation.
    Bounds Transformed(const Mat4& matrix) const;
    std::array<Vec3, 8> Corners() const;
    bool operator==(const Bounds&) const = default;
};

/// A rectangle with its origin at the bottom left.
struct Rect {
    Vec2 min, max;

    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Rect&) const = default;
};

} // namespace Engine
