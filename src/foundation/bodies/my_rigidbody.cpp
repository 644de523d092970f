/*
 * Moves a node by a linear and an angular velocity that drag wears down at each physics step.
 * `AddForce` and `AddTorque` both set their velocity through `Apply`.
 */
#include "foundation/bodies/my_rigidbody.h"

#include "engine/engine.h"

using namespace Engine;

void MyRigidbody::SetKinematic(bool kinematic) {
    _velocity = _angularVelocity = {};
    _isKinematic = kinematic;
}

void MyRigidbody::Apply(Vec3& velocity, Vec3 force, ForceMode mode) const {
    switch (mode) {
    // A force of 6 on a mass of 2 gives a velocity of 3, whatever it was before.
    case ForceMode::Impulse: velocity = force / _mass; break;
    case ForceMode::VelocityChange: velocity = force; break;
    case ForceMode::Force: Log::Error("Force mode not implemented"); break;
    case ForceMode::Acceleration: Log::Error("Acceleration mode not implemented"); break;
    default: throw std::out_of_range("mode");
    }
}

void MyRigidbody::OnPhysicsStep() {
    if (_isKinematic || (_velocity == Vec3() && _angularVelocity == Vec3())) return;
    const float step = Time::PhysicsStep.count();
    // With a step of 0.02 and a drag of 5 the factor is 0.9. The clamp stops a drag of 60, which
    // would give -0.2, from reversing the motion.
    _velocity *= Clamp01(1 - step * _drag);
    _angularVelocity *= Clamp01(1 - step * _angularDrag);

    Node& node = GetNode();
    node.SetPosition(node.Position() + _velocity * step);
    // `Euler` is given degrees, hence the conversion from radians. Multiplying on the left turns
    // the node about the world's axes, not its own.
    node.SetRotation(Euler(glm::degrees(_angularVelocity * step)) * node.Rotation());
}
