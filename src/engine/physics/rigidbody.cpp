/*
 * Each physics step turns velocity into a new pose: gravity and drag change the velocities, the
 * move is cut short at a solid obstacle, and position and rotation are then written together.
 * Forces move nothing themselves; they alter the velocities that the next step reads.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

const Vec3 Gravity{0, -9.81f, 0};

} // namespace

void Rigidbody::SetKinematic(bool kinematic) {
    _kinematic = kinematic;
    if (kinematic) velocity = angularVelocity = {};
}

Vec3 Rigidbody::Change(Vec3 force, ForceMode mode) const {
    if (_kinematic) return {};
    const bool lastsAStep = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    const bool meetsMass = mode == ForceMode::Force || mode == ForceMode::Impulse;
    // With a mass of 2, an Impulse of 10 adds 5, while a VelocityChange of 10 adds 10.
    return force * (lastsAStep ? Time::PhysicsStep.count() : 1) / (meetsMass ? mass : 1);
}

void Rigidbody::OnPhysicsStep() {
    if (_kinematic) return;
    const float step = Time::Delta();
    if (useGravity) velocity += Gravity * step;
    // The clamp keeps strong drag from reversing the motion: at drag * step = 1.5 the factor is 0,
    // not -0.5.
    velocity *= Clamp01(1 - drag * step);
    angularVelocity *= Clamp01(1 - angularDrag * step);

    Node& node = GetNode();
    const Quat turn = AngleAxis(glm::degrees(glm::length(angularVelocity)) * step, angularVelocity);
    node.SetPose({node.Position() + StopAtObstacle(velocity * step), turn * node.Rotation()});
}

Vec3 Rigidbody::StopAtObstacle(Vec3 move) {
    const Ref<Collider> own = GetNode().Get<Collider>();
    if (!own || !own->IsActiveAndEnabled() || own->IsTrigger()) return move;

    const Bounds box = own->Bounds();
    const Vec3 direction = Normalized(move);
    const float reach = glm::length(box.Extents() * direction);
    const auto hit = Service<Physics>().Raycast({box.Center(), direction}, reach + glm::length(move), LayerMask::All(),
                                                Triggers::Ignore);
    if (!hit || hit->collider->GetNode().IsUnder(GetNode())) return move;
    velocity = ProjectOnPlane(velocity, hit->normal);
    // The ray starts at the box's centre, so `reach` is taken off: a hit at 1.2 with a reach of 1
    // leaves 0.2 to move.
    return direction * std::max(0.f, hit->distance - reach);
}

} // namespace Engine
