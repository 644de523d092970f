#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"

/// Lets a thrown node fly and slow down, with no gravity and no collisions.
class MyRigidbody : public Engine::Component {
public:
    float Mass() const { return _mass; }
    void SetMass(float mass) { _mass = mass; }
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag; }
    Engine::Vec3 Velocity() const { return _velocity; }
    void SetVelocity(Engine::Vec3 velocity) { _velocity = velocity; }
    /// Radians a second, about the world's axes.
    Engine::Vec3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Engine::Vec3 velocity) { _angularVelocity = velocity; }
    bool IsKinematic() const { return _isKinematic; }
    /// Brings the body to rest, either way.
    void SetKinematic(bool kinematic);

    /// An impulse or a change of velocity replaces the present motion. The other modes are errors.
    void AddForce(Engine::Vec3 force, Engine::ForceMode mode) { Apply(_velocity, force, mode); }
    void AddTorque(Engine::Vec3 torque, Engine::ForceMode mode) { Apply(_angularVelocity, torque, mode); }

private:
    void OnPhysicsStep() override;
    void Apply(Engine::Vec3& velocity, Engine::Vec3 force, Engine::ForceMode mode) const;

    Engine::Vec3 _velocity, _angularVelocity;
    float _drag = 0, _angularDrag = 0.05f, _mass = 1;
    bool _isKinematic = false;
};

namespace Utils {

/// The body of a thrown structure, which its item view drives directly.
class OsmiraRigidbody final : public MyRigidbody {};

} // namespace Utils
