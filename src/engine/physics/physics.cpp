/*
 * Finds colliders by their boxes in a Bullet dynamic tree, and leaves the exact answer to the
 * collider or its shape. Raycast and Near call Refresh before they search, so they see moves and
 * changes made since the last query. In each physics step FindContacts compares what a listening
 * collider touches now with what it touched before and sends the events, while Remove ends
 * contacts at once when a collider is disabled. Event handlers may change the lists, so loops that
 * send events run over copies or by index.
 */
#include "engine/physics/physics.h"

#include "engine/physics/backend/bullet.h"
#include "engine/physics/backend/shape.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <queue>

namespace Engine {
namespace {

using Detail::FromBullet;
using Detail::ToBullet;

/// Room around each collider's box, so that small moves leave the tree alone.
constexpr float Slack = 0.005f;

btDbvtVolume VolumeOf(const Bounds& box) {
    return btDbvtVolume::FromMM(ToBullet(box.min), ToBullet(box.max));
}

Bounds BoundsOf(const btDbvtVolume& volume) {
    return {FromBullet(volume.Mins()), FromBullet(volume.Maxs())};
}

/// Visits the colliders under every box that passes `reaches`.
template <class Reaches, class Visit>
void Walk(const btDbvtNode* node, const Reaches& reaches, const Visit& visit) {
    if (!node || !reaches(BoundsOf(node->volume))) return;
    if (node->isleaf()) return visit(*static_cast<Collider*>(node->data));
    Walk(node->childs[0], reaches, visit);
    Walk(node->childs[1], reaches, visit);
}

/// A collider that is cut can be met only above its plane.
bool ReachesAbove(const Detail::Shape& shape, const Plane* cut) {
    if (!cut) return true;
    if (shape.kind == Detail::Shape::Kind::Sphere) return cut->DistanceTo(shape.center) > -shape.radius;
    const Bounds box = shape.WorldBounds();
    // The right side is the box's half-extent along the normal: with extents (1, 2, 1) and an
    // upward normal, the box is out once its centre lies 2 or more below the plane.
    return cut->DistanceTo(box.Center()) > -glm::dot(box.Extents(), glm::abs(cut->normal));
}

} // namespace

struct Physics::Tree : btDbvt {};

Physics::Physics() : _tree(new Tree), _steps(EveryFrame(Phase::PhysicsStep).Subscribe([this] { FindContacts(); })) {}

Physics::~Physics() = default;

void Physics::Refresh() {
    // Goes first, because a changed pose reaches OnPoseChanged, which adds to `_stale`.
    World::Current().FlushPoseChanges();
    for (const Ref<Collider>& collider : std::exchange(_stale, {})) {
        if (!collider) continue;
        // Cleared before the checks below, so that a collider skipped now can be queued again
        // later.
        collider->_stale = false;
        const Bounds bounds = collider->Bounds();
        // A collider disabled while it waited has already been through Remove, and must not get a
        // new leaf. The sum is finite only if both corners are.
        if (!collider->IsActiveAndEnabled() || !IsFinite(bounds.min + bounds.max)) continue;
        btDbvtVolume volume = VolumeOf(bounds);
        if (collider->_leaf)
            _tree->update(static_cast<btDbvtNode*>(collider->_leaf), volume, Slack);
        else
            collider->_leaf = _tree->insert(volume, collider.Get());
    }
}

void Physics::Remove(Collider& collider) {
    if (collider._leaf) _tree->remove(static_cast<btDbvtNode*>(std::exchange(collider._leaf, nullptr)));
    // Runs over a copy, since EndContact erases from `touching`.
    if (collider._contacts)
        for (const Ref<Collider>& other : std::vector(collider._contacts->touching)) EndContact(collider, other);
    // By index, since a handler may start listening to another collider.
    const Ref<Collider> gone = collider;
    for (std::size_t i = 0; i < _listening.size(); ++i)
        if (Collider* listener = _listening[i].Get()) EndContact(*listener, gone);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& anyRay, float maxDistance, LayerMask layers, Triggers triggers) {
    // A hit on the docked layer wins even over a nearer one on another layer. The inner call asks
    // for that layer alone and so fails this test, which ends the recursion.
    if (layers.Contains(Layer::Docked) && layers != LayerMask(Layer::Docked))
        if (auto docked = Raycast(anyRay, maxDistance, Layer::Docked, triggers)) return docked;
    const Ray ray{anyRay.origin, Normalized(anyRay.direction)};
    if (ray.direction == Vec3(0) || !IsFinite(ray.origin)) return std::nullopt;
    Refresh();

    // A zero component becomes 1e-30, so its inverse stays finite. With an infinite one, an origin
    // exactly on a box's face would give 0 times infinity, which is NaN.
    const Vec3 inverseDirection = 1.f / glm::mix(ray.direction, Vec3(1e-30f), glm::equal(ray.direction, Vec3(0)));
    const auto entry = [&](const btDbvtNode* node) {
        const Vec3 a = (FromBullet(node->volume.Mins()) - ray.origin) * inverseDirection;
        const Vec3 b = (FromBullet(node->volume.Maxs()) - ray.origin) * inverseDirection;
        const Vec3 enter = glm::min(a, b), leave = glm::max(a, b);
        // Clamped to 0, so a ray that starts inside a box opens it at once.
        const float distance = std::max({enter.x, enter.y, enter.z, 0.f});
        return distance <= std::min({leave.x, leave.y, leave.z}) ? distance : std::numeric_limits<float>::infinity();
    };
    maxDistance = std::min(maxDistance, Unlimited);

    // Boxes are opened in the order in which the ray meets them, so nothing behind the hit is ever looked at.
    using Box = std::pair<float, const btDbvtNode*>;
    // The queue keeps its greatest element on top; the reversed comparison makes that the nearest
    // box.
    const auto further = [](const Box& one, const Box& other) { return one.first > other.first; };
    std::priority_queue<Box, std::vector<Box>, decltype(further)> boxes;
    const auto offer = [&](const btDbvtNode* node) {
        if (const float distance = entry(node); distance <= maxDistance) boxes.emplace(distance, node);
    };
    if (_tree->m_root) offer(_tree->m_root);

    std::optional<RaycastHit> nearest;
    while (!boxes.empty() && boxes.top().first <= maxDistance) {
        const btDbvtNode* node = boxes.top().second;
        boxes.pop();
        if (node->isinternal()) {
            std::ranges::for_each(node->childs, offer);
            continue;
        }
        Collider& collider = *static_cast<Collider*>(node->data);
        if (!layers.Contains(collider.GetNode().GetLayer()) || (triggers != Triggers::Hit && collider.IsTrigger()))
            continue;
        // The first hit may lie exactly at the limit, later ones must be nearer, so a tie keeps
        // the earlier find. Each hit lowers the limit: after one at 4, a box entered at 5 ends the
        // loop.
        if (auto hit = collider.Raycast(ray, maxDistance); hit && (!nearest || hit->distance < maxDistance)) {
            maxDistance = hit->distance;
            nearest = std::move(hit);
        }
    }
    return nearest;
}

// Goes by the boxes in the tree, which may be a little wider than the colliders, so callers still
// need their own exact test.
std::vector<Collider*> Physics::Near(const Bounds& around, LayerMask layers) {
    Refresh();
    std::vector<Collider*> found;
    Walk(
        _tree->m_root, [&](const Bounds& box) { return box.Intersects(around); },
        [&](Collider& collider) {
            if (layers.Contains(collider.GetNode().GetLayer())) found.push_back(&collider);
        });
    return found;
}

std::optional<Vec3> Physics::SampleWalkable(Vec3 position, float maxDistance) {
    // Tries straight up and down first: for height 10 and a reach of 2, the ray runs from 12 down
    // to 8. Ground met this way wins even if a point to the side is nearer.
    if (const auto ground =
            Raycast({position + Direction::Up * maxDistance, Direction::Down}, 2 * maxDistance, Layer::NavMesh))
        return ground->point;

    std::optional<Vec3> nearest;
    for (const Collider* ground : Near(Bounds::Around(position, Vec3(2 * maxDistance)), Layer::NavMesh)) {
        const Vec3 point = ground->ClosestPoint(position);
        if (const float distance = glm::distance(point, position); distance <= maxDistance) {
            // Shrinks the reach, so that only a point at least as near can replace this one.
            maxDistance = distance;
            nearest = point;
        }
    }
    return nearest;
}

void Physics::SetLayersMeet(Layer one, Layer other, bool meet) {
    // Both directions are written, because UpdateContacts looks up only the layer of the listening
    // collider.
    for (const auto& [from, to] : {std::pair(one, other), std::pair(other, one)}) {
        LayerMask& apart = _apart[std::size_t(from)];
        apart = meet ? apart & ~LayerMask(to) : apart | to;
    }
}

void Physics::FindContacts() {
    std::erase_if(_listening, [](const Ref<Collider>& collider) { return !collider; });
    for (std::size_t i = 0; i < _listening.size(); ++i) {
        Collider& collider = *_listening[i];
        Collider::Contacts& contacts = *collider._contacts;
        if (!contacts.enter.HasObservers() && !contacts.stay.HasObservers() && !contacts.exit.HasObservers())
            contacts.touching.clear();
        else if (collider.IsActiveAndEnabled())
            UpdateContacts(collider);
    }
}

void Physics::UpdateContacts(Collider& collider) {
    const Detail::Shape shape = collider.GetShape();
    std::vector<Ref<Collider>> present;
    for (Collider* other : Near(shape.WorldBounds(), ~_apart[std::size_t(collider.GetNode().GetLayer())])) {
        if (&other->GetNode() == &collider.GetNode() || (!collider.IsTrigger() && !other->IsTrigger())) continue;
        const Detail::Shape otherShape = other->GetShape();
        if (ReachesAbove(shape, other->_cutPlane.get()) && ReachesAbove(otherShape, collider._cutPlane.get()) &&
            shape.Overlaps(otherShape))
            present.emplace_back(other);
    }

    Collider::Contacts& contacts = *collider._contacts;
    // Exits are sent before enters and stays.
    for (const Ref<Collider>& other : std::vector(contacts.touching))
        if (std::ranges::count(present, other) == 0) EndContact(collider, other);
    for (const Ref<Collider>& other : present) {
        // A handler may have switched either of them off.
        if (!collider.IsActiveAndEnabled() || !other->IsActiveAndEnabled()) continue;
        const bool known = std::ranges::count(contacts.touching, other) > 0;
        // Noted before the event goes out: if the handler disables either collider, Remove finds
        // the contact here and sends its exit.
        if (!known) contacts.touching.push_back(other);
        (known ? contacts.stay : contacts.enter).OnNext(other);
    }
}

void Physics::EndContact(Collider& collider, const Ref<Collider>& other) {
    // Erasing first, and sending only if something was erased, gives one exit per contact, and
    // makes the call harmless for a pair that does not touch.
    if (std::erase(collider._contacts->touching, other) > 0) collider._contacts->exit.OnNext(other);
}

} // namespace Engine
