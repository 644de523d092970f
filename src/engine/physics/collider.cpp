/*
 * Builds a shape from a collider's node and settings anew for each query, and lets that shape give
 * the answer. A change of size, mesh or pose does not touch the physics service's search tree:
 * Reshaped only notes the collider as stale, and the tree catches up when the service next
 * refreshes. Contact streams are made on first request, which also enrols the collider for the
 * physics step.
 */
#include "engine/physics/collider.h"

#include "engine/physics/backend/shape.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/scene/world.h"

#include <glm/gtx/component_wise.hpp>

namespace Engine {

using Detail::Shape;

Collider::Collider(bool trigger) : _physics(Service<Physics>()), _trigger(trigger) {
    WatchPose();
}

Collider::~Collider() = default;

bool Collider::IsConvex() const {
    return GetShape().kind != Shape::Kind::Triangles;
}

Bounds Collider::Bounds() const {
    return GetShape().WorldBounds();
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    return GetShape().ClosestPoint(point);
}

bool Collider::Overlaps(const Collider& other) const {
    return Bounds().Intersects(other.Bounds()) && GetShape().Overlaps(other.GetShape());
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) {
    const Shape shape = GetShape();
    auto hit = _cutPlane ? shape.RaycastAbove(*_cutPlane, ray, maxDistance) : shape.Raycast(ray, maxDistance);
    if (hit) hit->collider = this;
    return hit;
}

Observable<Ref<Collider>> Collider::TriggerEnter() {
    return Listen().enter;
}

Observable<Ref<Collider>> Collider::TriggerStay() {
    return Listen().stay;
}

Observable<Ref<Collider>> Collider::TriggerExit() {
    return Listen().exit;
}

// The contacts and the entry in `_listening` are made together and once, so the service can use
// `_contacts` of a listed collider without a check.
Collider::Contacts& Collider::Listen() {
    if (!_contacts) {
        _contacts = std::make_unique<Contacts>();
        _physics._listening.emplace_back(this);
    }
    return *_contacts;
}

void Collider::Reshaped() {
    // The flag is set only when an entry is added, so two changes in a row leave one entry. A
    // disabled collider adds none; OnEnable calls this again.
    if (IsActiveAndEnabled() && !std::exchange(_stale, true)) _physics._stale.emplace_back(this);
}

void Collider::OnEnable() {
    Reshaped();
}

void Collider::OnDisable() {
    _physics.Remove(*this);
}

void BoxCollider::SetCenter(Vec3 center) {
    _center = center;
    Reshaped();
}

void BoxCollider::SetSize(Vec3 size) {
    _size = size;
    Reshaped();
}

Shape BoxCollider::GetShape() const {
    return {Shape::Kind::Box, GetNode().LocalToWorld(), Bounds::Around(_center, glm::abs(_size))};
}

void SphereCollider::SetCenter(Vec3 center) {
    _center = center;
    Reshaped();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    Reshaped();
}

Shape SphereCollider::GetShape() const {
    // A radius of 0.5 under a scale of (1, -3, 2) gives 1.5; the absolute value lets a mirrored
    // axis count by its size.
    return {.kind = Shape::Kind::Sphere,
            .center = GetNode().TransformPoint(_center),
            .radius = _radius * glm::compMax(glm::abs(GetNode().Scale()))};
}

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
    _mesh = std::move(mesh);
    Reshaped();
}

Shape MeshCollider::GetShape() const {
    if (!_mesh || _mesh->TriangleCount() == 0) return {.toWorld = GetNode().LocalToWorld()};
    return {.kind = _convex ? Shape::Kind::Hull : Shape::Kind::Triangles,
            .toWorld = GetNode().LocalToWorld(),
            .local = _mesh->Bounds(),
            .mesh = _mesh.get()};
}

} // namespace Engine
