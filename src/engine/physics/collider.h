#pragma once

#include "engine/reactive/subject.h"
#include "engine/scene/node.h"

#include <optional>

namespace Engine {

class Collider;
class Mesh;
class Physics;
namespace Detail {
struct Shape;
}

struct RaycastHit {
    Ref<Collider> collider; ///< Empty in a default record, which stands for no hit.
    Vec3 point, normal;
    float distance = 0;
    Vec2 textureCoord; ///< On a concave mesh that has them.

    bool operator==(const RaycastHit&) const = default;
};

/// A volume that follows its node, for rays to hit and triggers to meet. It takes part while it is active and enabled.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger) { _trigger = trigger; }
    bool IsConvex() const;
    /// Rays pass through what lies below the plane, and meet the face of the cut; triggers meet only what reaches
    /// above it. The plane is in the world, and its owner may move it. Null makes the collider whole again.
    void SetCutPlane(std::shared_ptr<const Plane> plane) { _cutPlane = std::move(plane); }

    // These four work on a disabled collider too.
    Engine::Bounds Bounds() const;
    /// The point itself if it lies inside a convex collider.
    Vec3 ClosestPoint(Vec3 point) const;
    /// At least one of the two must be convex.
    bool Overlaps(const Collider& other) const;
    /// Only from outside: a ray that starts inside does not hit.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance);

    /// Contacts with other nodes' colliders, where at least one of the two is a trigger; found in each physics step.
    /// Each enter gets its exit, also when either is disabled or destroyed. A collider costs time only while someone
    /// listens to it, so listen on the few and not on the many.
    Observable<Ref<Collider>> TriggerEnter();
    Observable<Ref<Collider>> TriggerStay();
    Observable<Ref<Collider>> TriggerExit();

protected:
    explicit Collider(bool trigger);
    void Reshaped();

private:
    friend class Physics;
    struct Contacts {
        Subject<Ref<Collider>> enter, stay, exit;
        std::vector<Ref<Collider>> touching;
    };

    virtual Detail::Shape GetShape() const = 0;
    void OnEnable() override;
    void OnDisable() override;
    void OnPoseChanged() override { Reshaped(); }
    Contacts& Listen();

    Physics& _physics;
    std::unique_ptr<Contacts> _contacts;
    std::shared_ptr<const Plane> _cutPlane;
    void* _leaf = nullptr;
    bool _trigger, _stale = false;
};

class BoxCollider final : public Collider {
public:
    struct Setup {
        Vec3 center;
        Vec3 size{1};
        bool trigger = false;
    };
    explicit BoxCollider(Setup setup) : Collider(setup.trigger), _center(setup.center), _size(setup.size) {}
    BoxCollider() : BoxCollider(Setup{}) {}

    Vec3 Center() const { return _center; }
    Vec3 Size() const { return _size; }
    void SetCenter(Vec3 center);
    void SetSize(Vec3 size);

private:
    Detail::Shape GetShape() const override;

    Vec3 _center, _size;
};

/// Stays round under an uneven scale, of which it takes the largest.
class SphereCollider final : public Collider {
public:
    struct Setup {
        Vec3 center;
        float radius = 0.5f;
        bool trigger = false;
    };
    explicit SphereCollider(Setup setup) : Collider(setup.trigger), _center(setup.center), _radius(setup.radius) {}
    SphereCollider() : SphereCollider(Setup{}) {}

    Vec3 Center() const { return _center; }
    float Radius() const { return _radius; }
    void SetCenter(Vec3 center);
    void SetRadius(float radius);

private:
    Detail::Shape GetShape() const override;

    Vec3 _center;
    float _radius;
};

/// A mesh's triangles, hit from their front; or, if convex, the solid hull of its vertices.
class MeshCollider final : public Collider {
public:
    struct Setup {
        std::shared_ptr<const Mesh> mesh;
        bool convex = false;
        bool trigger = false;
    };
    explicit MeshCollider(Setup setup) : Collider(setup.trigger), _mesh(std::move(setup.mesh)), _convex(setup.convex) {}

    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    /// Call it again after changing the mesh's data.
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    void SetConvex(bool convex) { _convex = convex; }

private:
    Detail::Shape GetShape() const override;

    std::shared_ptr<const Mesh> _mesh;
    bool _convex;
};

/// Builds the search tree that all colliders of a mesh share, if it has none. A loader calls it on its worker;
/// otherwise the first query does.
void BuildCollisionTree(const Mesh& mesh);

} // namespace Engine
