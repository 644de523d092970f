#pragma once

#include "engine/scene/node.h"

namespace Engine {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

/// Lets its node fall and drift. If the node has a solid collider, it comes to rest on other solid colliders; it pushes
/// nothing and does not bounce. Triggers work without one.
class Rigidbody final : public Component {
public:
    float mass = 1, drag = 0, angularDrag = 0.05f;
    Vec3 velocity;
    Vec3 angularVelocity; ///< Radians a second, about the world's axes.
    bool useGravity = true;

    bool IsKinematic() const { return _kinematic; }
    /// A kinematic body is at rest, and is moved only by its node.
    void SetKinematic(bool kinematic);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force) { velocity += Change(force, mode); }
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force) { angularVelocity += Change(torque, mode); }

private:
    void OnPhysicsStep() override;
    Vec3 Change(Vec3 force, ForceMode mode) const;
    Vec3 StopAtObstacle(Vec3 move);

    bool _kinematic = false;
};

} // namespace Engine
