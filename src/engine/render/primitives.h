#pragma once

#include "engine/render/mesh.h"

#include <span>

/// Simple shapes around the origin, with normals and texture coordinates. Each call makes a new mesh; keep it to share
/// it, or hand its `Data()` to `MeshData::Append`.
namespace Engine::Primitives {

/// In the xy plane, seen by someone who looks along +z.
std::shared_ptr<Mesh> Quad(Vec2 size = Vec2(1));
/// In the xz plane, seen from above.
std::shared_ptr<Mesh> Floor(Vec2 size = Vec2(1));
/// A flat ring in the xz plane, seen from above; a disc if `innerRadius` is 0.
std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments = 48);
std::shared_ptr<Mesh> Box(Vec3 size = Vec3(1));
/// `segments` is the number of steps in half of a rounded edge.
std::shared_ptr<Mesh> RoundedBox(Vec3 size, float radius, int segments = 3);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 32);

// These stand along the y axis.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 32);
/// The tip is at the top.
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 32);
/// `height` includes both ends.
std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 24);
std::shared_ptr<Mesh> Torus(float radius, float tubeRadius, int segments = 48, int tubeSegments = 12);
/// Turns a profile of (radius, y) points, listed from the bottom up, around the y axis. A repeated point makes a sharp
/// edge. Listed from the top down, the surface faces inwards.
std::shared_ptr<Mesh> Lathe(std::span<const Vec2> profile, int segments = 32);

/// An open tube through `points`, whose u runs from 0 to 1 along them.
MeshData Tube(std::span<const Vec3> points, float radius, int sides = 6);

} // namespace Engine::Primitives
