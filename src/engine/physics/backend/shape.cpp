/*
 * Answers ray, closest-point and overlap queries for a single `Shape`. Spheres are solved
 * directly, and boxes and triangle meshes are cast in their own frame, while convex hulls, closest
 * points and overlaps rest on `GapBetween`, which asks Bullet for the distance between two
 * `Hull`s. A `Hull` only views its points, so whatever holds them must outlive it. The cast
 * helpers may return normals of any length and distances behind the start; `Shape::Raycast`
 * filters and normalises them for all. Mesh queries go through a collision tree that is built at
 * first use and kept on the mesh.
 */
#include "engine/physics/backend/shape.h"

#include "engine/physics/backend/bullet.h"
#include "engine/physics/collision_tree.h"
#include "engine/render/mesh.h"

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace Engine {

// A second call does nothing, and a mesh without triangles is left without a tree.
void BuildCollisionTree(const Mesh& mesh) {
    if (!mesh.CollisionTree() && mesh.TriangleCount() > 0)
        mesh.SetCollisionTree(std::make_shared<CollisionTree>(mesh.Data()));
}

namespace Detail {
namespace {

using Kind = Shape::Kind;
using Triangle = std::array<Vec3, 3>;

// The gap at which a ray counts as having arrived at a hull.
constexpr float Touching = 1e-4f;
/// A cut's face lies deeper by this share of what is behind it, so that of two nested solids the inner one is hit.
constexpr float CutSinking = 0.005f;

/// The hull of some points, placed by any affine matrix, in the form that Bullet's distance query takes.
class Hull final : public btConvexInternalShape {
public:
    // Needs at least one point, for the support search takes the largest of them.
    explicit Hull(std::span<const Vec3> points, const Mat4& toWorld = {}) : _points(points), _toWorld(toWorld) {
        // For a custom type Bullet calls the virtual support function below; for a built-in one it
        // would read the fields of its own shape classes.
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
    }
    /// The same points, placed further by `frame`.
    Hull Moved(const Mat4& frame) const { return Hull(_points, frame * _toWorld); }
    /// Kept, for a ray asks for it at each of its steps.
    const Engine::Bounds& WorldBounds() const {
        // The points and the matrix are fixed once the hull is made, so the first result stays
        // right. Each side of the box comes from the support point furthest along that axis.
        if (_bounds) return *_bounds;
        Engine::Bounds bounds;
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 direction(0);
            direction[axis] = 1;
            bounds.max[axis] = FromBullet(localGetSupportingVertexWithoutMargin(ToBullet(direction)))[axis];
            bounds.min[axis] = FromBullet(localGetSupportingVertexWithoutMargin(ToBullet(-direction)))[axis];
        }
        return _bounds.emplace(bounds);
    }

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override {
        // A vector times a matrix is the transpose times the vector. As dot(M * p, d) equals
        // dot(p, transpose(M) * d), the direction is brought to the points once, and only the
        // winner is transformed. The translation shifts all points alike and cannot change which
        // one wins.
        const Vec3 local = FromBullet(direction) * glm::mat3(_toWorld);
        const Vec3 furthest = std::ranges::max(_points, {}, [&](Vec3 point) { return glm::dot(point, local); });
        return ToBullet(_toWorld * Vec4(furthest, 1));
    }
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* vertices,
                                                           int count) const override {
        for (int i = 0; i < count; ++i) vertices[i] = localGetSupportingVertexWithoutMargin(directions[i]);
    }
    // Hulls serve distance queries here and are never simulated, so they need no inertia.
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "Hull"; }

private:
    std::span<const Vec3> _points;
    Mat4 _toWorld;
    mutable std::optional<Engine::Bounds> _bounds;
};

/// A convex shape as a hull with a radius around it; a sphere's hull is its centre.
struct Solid {
    explicit Solid(const Shape& shape)
        : corners(shape.local.Corners()),
          radius(shape.kind == Kind::Sphere ? shape.radius : 0),
          hull(shape.kind == Kind::Sphere ? Hull({&shape.center, 1})
               : shape.kind == Kind::Hull ? Hull(shape.mesh->Data().positions, shape.toWorld)
                                          : Hull(corners, shape.toWorld)) {}

    // Must stay declared before `hull`, which may view it. For the same reason a copied `Solid`
    // would have a hull that still looks at the corners of the first.
    std::array<Vec3, 8> corners;
    float radius;
    Hull hull;
};

// The distance in world units, and the point of the first hull that is nearest to the second.
struct Gap {
    float distance = 0;
    Vec3 onFirst;
};

/// Empty if the two overlap.
std::optional<Gap> GapBetween(const Hull& first, const Hull& second) {
    // Bullet's query takes two corners within a centimetre for one, and then ends with a gap far too wide, which a
    // ray would step past a small structure by. So it sees the two at the size of the smaller one, made a metre.
    const Engine::Bounds &firstBounds = first.WorldBounds(), &secondBounds = second.WorldBounds();
    const auto sizeOf = [](const Engine::Bounds& bounds) {
        const Vec3 size = bounds.Size();
        return std::max({size.x, size.y, size.z});
    };
    const float firstSize = sizeOf(firstBounds), secondSize = sizeOf(secondBounds);
    // A single point has size 0 and gives no scale, so the other hull decides; between two points
    // the scale stays 1. Against a point, a hull 0.02 wide is scaled by 50, and a gap of 0.3 is
    // measured as 15 and divided back to 0.3.
    const float size = firstSize <= 0 ? secondSize : secondSize <= 0 ? firstSize : std::min(firstSize, secondSize);
    const float scale = size > 0 ? 1 / size : 1;
    const Vec3 centre = firstBounds.Center();
    // Maps p to (p - centre) * scale, which puts the first hull around the origin, where floats
    // are finest. The constructor fills the whole diagonal, so the last column is set in full to
    // bring its w back to 1.
    Mat4 frame(scale);
    frame[3] = Vec4(-centre * scale, 1);

    btGjkEpaSolver2::sResults result;
    // The matrix of each hull already places it, so Bullet has nothing to add.
    const btTransform& inPlace = btTransform::getIdentity();
    const Hull firstThere = first.Moved(frame), secondThere = second.Moved(frame);
    if (!btGjkEpaSolver2::Distance(&firstThere, inPlace, &secondThere, inPlace, {1, 0, 0}, result)) return std::nullopt;
    return Gap{result.distance / scale, centre + FromBullet(result.witnesses[0]) / scale};
}

bool Within(float reach, const Hull& first, const Hull& second) {
    // No gap means overlap, which is within any reach. Two spheres of radius 0.5 and 0.3 with
    // centres 0.7 apart touch, as 0.7 <= 0.8.
    const auto gap = GapBetween(first, second);
    return !gap || gap->distance <= reach;
}

std::optional<Mat4> Inverse(const Mat4& matrix) {
    // A matrix that flattens an axis has no inverse, and the division by its zero determinant
    // gives infinities or NaNs. These survive addition, so one look at the sum of the columns
    // finds them.
    const Mat4 inverse = glm::affineInverse(matrix);
    return IsFinite(Vec3(inverse[0] + inverse[1] + inverse[2] + inverse[3])) ? std::optional(inverse) : std::nullopt;
}

const CollisionTree& TreeOf(const Mesh& mesh) {
    // The mesh must have a triangle, or there is no tree to return.
    BuildCollisionTree(mesh);
    return *mesh.CollisionTree();
}

/// Calls `visit` with the triangles that may reach into a box of the mesh's own frame.
template <class F>
void ForTrianglesIn(const Mesh& mesh, const Bounds& box, F visit) {
    const CollisionTree& tree = TreeOf(mesh);
    tree.ForTrianglesIn(box, [&](std::uint32_t triangle) { visit(tree.Corners(triangle)); });
}

std::optional<RaycastHit> CastSphere(const Shape& sphere, const Ray& ray) {
    // The direction must have length 1. `along` is where the ray passes closest to the centre, and
    // half the chord is taken off it to reach the near side. With radius 1, a centre 5 ahead and
    // 0.6 aside, half the chord is 0.8 and the hit is at 4.2. A start inside gives a negative
    // distance, which `Raycast` drops.
    const float along = glm::dot(sphere.center - ray.origin, ray.direction);
    const Vec3 aside = ray.At(along) - sphere.center;
    const float halfChordSquared = sphere.radius * sphere.radius - glm::dot(aside, aside);
    if (halfChordSquared <= 0) return std::nullopt;
    const float distance = along - std::sqrt(halfChordSquared);
    return RaycastHit{.normal = ray.At(distance) - sphere.center, .distance = distance};
}

/// Steps along the ray by the gap to the hull, which can never overshoot.
std::optional<RaycastHit> CastHull(const Shape& shape, const Ray& ray) {
    const Solid solid(shape);
    RaycastHit hit;
    for (int step = 0; step < 32; ++step) {
        const Vec3 point = ray.At(hit.distance);
        const auto gap = GapBetween(solid.hull, Hull({&point, 1}));
        // A ray that starts inside or touching has no normal yet and counts as a miss. Later the
        // normal of the step before is used, as a gap this small gives no reliable direction.
        if (!gap || gap->distance < Touching) return step > 0 ? std::optional(hit) : std::nullopt;
        hit.normal = (point - gap->onFirst) / gap->distance;
        // The hull lies wholly behind the plane through its nearest point, square to the normal.
        // The ray reaches that plane after gap / approach: a gap of 2 met at an approach of 0.5
        // allows a step of 4. At 0 or less the ray never reaches the plane, and so misses.
        const float approach = -glm::dot(hit.normal, ray.direction);
        if (approach <= 0) break;
        hit.distance += gap->distance / approach;
    }
    return std::nullopt;
}

std::optional<RaycastHit> CastBox(const Bounds& box, Vec3 origin, Vec3 direction) {
    const auto crossing = Crossing(box, origin, direction);
    if (!crossing) return std::nullopt;
    const Vec3 offset = origin + direction * crossing->first - box.Center();
    // The entry point lies on one face, and rounding aside that is the axis where this is largest.
    // With extents of 1 and an offset of (-1, 0.2, 0.5) it is (0, -0.8, -0.5), so x is chosen, and
    // a ray towards +x gets the normal -x.
    const Vec3 outside = glm::abs(offset) - box.Extents();
    const int axis = outside.x >= outside.y && outside.x >= outside.z ? 0 : outside.y >= outside.z ? 1 : 2;
    RaycastHit hit{.distance = crossing->first};
    hit.normal[axis] = direction[axis] < 0 ? 1 : -1;
    return hit;
}

Vec2 TextureCoordAt(const MeshData& data, int triangle, Vec3 point) {
    if (data.uvs.empty()) return {};
    const std::uint32_t* corner = &data.indices[std::size_t(triangle) * 3];
    const Vec3 a = data.positions[corner[0]], b = data.positions[corner[1]], c = data.positions[corner[2]];
    // Each weight is the area of a part triangle over that of the whole, with the normal giving
    // the sign. For corners (0,0), (1,0), (0,1) and the point (0.25, 0.5) the weights of b and c
    // are 0.25 and 0.5, and a has the remaining 0.25.
    const Vec3 normal = glm::cross(b - a, c - a);
    const Vec2 weight =
        Vec2(glm::dot(glm::cross(point - a, c - a), normal), glm::dot(glm::cross(b - a, point - a), normal)) /
        glm::dot(normal, normal);
    const Vec2 first = data.uvs[corner[0]];
    return first + (data.uvs[corner[1]] - first) * weight.x + (data.uvs[corner[2]] - first) * weight.y;
}

std::optional<RaycastHit> CastTriangles(const Mesh& mesh, Vec3 origin, Vec3 direction, float maxDistance) {
    struct Nearest final : btTriangleRaycastCallback {
        Nearest(Vec3 from, Vec3 to) : btTriangleRaycastCallback(ToBullet(from), ToBullet(to), kF_FilterBackfaces) {}
        // Bullet calls this only for a hit nearer than the last, and keeps the returned fraction
        // as the new limit.
        btScalar reportHit(const btVector3& hitNormal, btScalar fraction, int, int index) override {
            normal = FromBullet(hitNormal);
            triangle = index;
            return fraction;
        }
        Vec3 normal;
        int triangle = -1;
    };
    // Only the stretch inside the bounds is cast, which keeps a very long ray precise.
    const Vec3 margin(glm::length(mesh.Bounds().Size()) * 0.01f);
    // The margin gives a flat mesh, such as a level floor, bounds with some thickness.
    const auto crossing = Crossing({mesh.Bounds().min - margin, mesh.Bounds().max + margin}, origin, direction);
    if (!crossing) return std::nullopt;
    const float slack = crossing->second * 1e-6f;
    const float from = std::max(crossing->first - slack, 0.f), to = std::min(crossing->second + slack, maxDistance);
    // Also ends here when `maxDistance` runs out before the mesh begins.
    if (from >= to) return std::nullopt;

    Nearest nearest(origin + direction * from, origin + direction * to);
    const CollisionTree& tree = TreeOf(mesh);
    tree.ForTrianglesAlong(origin + direction * from, origin + direction * to, [&](std::uint32_t triangle) {
        const auto corners = tree.Corners(triangle);
        std::array<btVector3, 3> inBullet{ToBullet(corners[0]), ToBullet(corners[1]), ToBullet(corners[2])};
        nearest.processTriangle(inBullet.data(), 0, int(triangle));
        // Tells the tree how far the ray still reaches, so that it can pass over what lies behind
        // the nearest hit.
        return nearest.m_hitFraction;
    });
    if (nearest.triangle < 0) return std::nullopt;
    // The fraction counts from `from` to `to`, not from the origin: 0.25 between 100 and 110 is
    // 102.5.
    const float distance = glm::mix(from, to, nearest.m_hitFraction);
    return RaycastHit{.normal = nearest.normal,
                      .distance = distance,
                      .textureCoord = TextureCoordAt(mesh.Data(), nearest.triangle, origin + direction * distance)};
}

} // namespace

// Intersects the stretches that the ray spends between each pair of faces. For a box from 0 to 1,
// a ray from (-1, 0.5, 0.5) towards +x gives 1 and 2. The first number is negative when the origin
// is inside; a box wholly behind gives nothing.
std::optional<std::pair<float, float>> Crossing(const Bounds& box, Vec3 origin, Vec3 direction) {
    float enter = std::numeric_limits<float>::lowest(), leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to these faces, the ray is between them all the way or not at all. Dividing
        // could give 0 / 0 for an origin on a face.
        if (direction[axis] == 0) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) return std::nullopt;
            continue;
        }
        const float a = (box.min[axis] - origin[axis]) / direction[axis];
        const float b = (box.max[axis] - origin[axis]) / direction[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter <= leave && leave >= 0 ? std::optional(std::pair(enter, leave)) : std::nullopt;
}

Bounds Shape::WorldBounds() const {
    return kind == Kind::Sphere ? Bounds::Around(center, Vec3(2 * radius)) : local.Transformed(toWorld);
}

std::optional<RaycastHit> Shape::Raycast(const Ray& ray, float maxDistance) const {
    std::optional<RaycastHit> hit;
    if (kind == Kind::Sphere) {
        hit = CastSphere(*this, ray);
    } else if (kind == Kind::Hull) {
        hit = CastHull(*this, ray);
    } else if (const auto toLocal = Inverse(toWorld); toLocal && kind != Kind::Nothing) {
        // The direction is left unnormalised, so that distances stay those of the world.
        const Vec3 origin = *toLocal * Vec4(ray.origin, 1), direction = *toLocal * Vec4(ray.direction, 0);
        hit = kind == Kind::Box ? CastBox(local, origin, direction)
                                : CastTriangles(*mesh, origin, direction, maxDistance);
        // Multiplying from the left applies the transposed inverse, which keeps a normal square to
        // its surface under uneven scale. With x doubled, (1, 1, 0) becomes (0.5, 1, 0).
        if (hit) hit->normal = hit->normal * glm::mat3(*toLocal);
    }
    if (!hit || hit->distance < 0 || hit->distance > maxDistance) return std::nullopt;
    hit->point = ray.At(hit->distance);
    hit->normal = glm::normalize(hit->normal);
    return hit;
}

// Sees only the part of the shape on the side that the plane's normal points to, and closes the
// cut with a face of its own.
std::optional<RaycastHit> Shape::RaycastAbove(const Plane& plane, const Ray& ray, float maxDistance) const {
    const float height = plane.DistanceTo(ray.origin), climb = glm::dot(plane.normal, ray.direction);
    // From above, the ray is cut short where it goes under: at height 3 and climb -0.5 that is
    // after 6.
    if (height >= 0) return Raycast(ray, climb < 0 ? std::min(maxDistance, -height / climb) : maxDistance);
    if (climb <= 0 || -height / climb > maxDistance) return std::nullopt;

    const float toPlane = -height / climb;
    const Ray onward{ray.At(toPlane), ray.direction};
    const Engine::Bounds bounds = WorldBounds();
    // Far enough to be past the whole shape from anywhere on the plane.
    const float beyond = glm::distance(onward.origin, bounds.Center()) + glm::length(bounds.Size());
    std::optional<RaycastHit> hit = Raycast(onward, beyond);
    // Surfaces are met only from outside. One that is met on the way back shows that the plane was crossed inside.
    const float clear = hit ? hit->distance - Touching : beyond;
    // The way back covers only the stretch between the plane and the first outer surface. If the
    // ray left the solid 2 after the plane, the cut face is put 0.01 behind the plane; an inner
    // solid left after 1 has its face at 0.005 and is nearer.
    if (const auto exit = Raycast({onward.At(clear), -ray.direction}, clear))
        hit = RaycastHit{.normal = -plane.normal, .distance = CutSinking * (clear - exit->distance)};

    if (!hit || toPlane + hit->distance > maxDistance) return std::nullopt;
    hit->distance += toPlane;
    // `Raycast` measured from the plane, and a cut face has no point yet, so it is worked out anew
    // from the full distance.
    hit->point = ray.At(hit->distance);
    return hit;
}

Vec3 Shape::ClosestPoint(Vec3 point) const {
    if (kind == Kind::Nothing) return toWorld[3];
    if (kind == Kind::Sphere) return MoveTowards(center, point, radius);

    const Hull probe({&point, 1});
    // A point inside the solid is its own closest point.
    if (kind != Kind::Triangles) return GapBetween(Solid(*this).hull, probe).value_or(Gap{0, point}).onFirst;
    Gap nearest{std::numeric_limits<float>::max(), point};
    // Searches all of `local` rather than a box around the point, as the nearest triangle may be
    // far off. Triangles have no inside, so a point within a closed mesh is still led to its
    // surface.
    ForTrianglesIn(*mesh, local, [&](const Triangle& triangle) {
        const Gap gap = GapBetween(Hull(triangle, toWorld), probe).value_or(Gap{0, point});
        if (gap.distance < nearest.distance) nearest = gap;
    });
    return nearest.onFirst;
}

bool Shape::Overlaps(const Shape& other) const {
    if (kind == Kind::Nothing || other.kind == Kind::Nothing) return false;
    // Swapped so that a lone mesh is always `other`. Of two meshes, this one counts as the box of
    // its `local` bounds.
    if (kind == Kind::Triangles && other.kind != Kind::Triangles) return other.Overlaps(*this);

    const Solid solid(*this);
    if (other.kind != Kind::Triangles) {
        const Solid otherSolid(other);
        return Within(solid.radius + otherSolid.radius, solid.hull, otherSolid.hull);
    }
    const auto toLocal = Inverse(other.toWorld);
    if (!toLocal) return false;
    bool found = false;
    // The box around the transformed bounds can only be larger than needed, so no triangle is
    // lost; the exact test follows in the world's frame. A solid that floats inside a closed mesh
    // and touches no triangle does not overlap it.
    ForTrianglesIn(*other.mesh, WorldBounds().Transformed(*toLocal), [&](const Triangle& triangle) {
        // The walk goes on after a hit, but `found` spares the remaining triangles their distance
        // query.
        found = found || Within(solid.radius, solid.hull, Hull(triangle, other.toWorld));
    });
    return found;
}

} // namespace Detail
} // namespace Engine
