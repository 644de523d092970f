#pragma once

#include "engine/physics/collider.h"

namespace Engine::Detail {

/// A collider's geometry as it stands in the world at one moment. Queries are taken into a mesh's own frame, so that
/// moving or scaling it never touches its tree.
struct Shape {
    enum class Kind { Nothing, Sphere, Box, Hull, Triangles };

    Kind kind = Kind::Nothing;
    Mat4 toWorld;
    Engine::Bounds local; ///< The box, or the bounds of the mesh.
    Vec3 center;          ///< Of a sphere, in the world.
    float radius = 0;
    const Mesh* mesh = nullptr;

    Engine::Bounds WorldBounds() const;
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;
    /// As if what lies below the plane had been cut off.
    std::optional<RaycastHit> RaycastAbove(const Plane& plane, const Ray& ray, float maxDistance) const;
    Vec3 ClosestPoint(Vec3 point) const;
    /// Of two concave meshes, this one counts as its box.
    bool Overlaps(const Shape& other) const;
};

/// The distances along `direction`, which need not be of unit length, at which a line enters and leaves a box.
std::optional<std::pair<float, float>> Crossing(const Bounds& box, Vec3 origin, Vec3 direction);

} // namespace Engine::Detail
