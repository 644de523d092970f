#pragma once

#include "foundation/bodies/my_rigidbody.h"

/// Drives a node's `MyRigidbody` or the engine's `Rigidbody` alike, and can add one when it is needed. With no body to
/// drive, a setter warns and a getter gives zero. A grabbable item owns one.
class RigidbodyWrapper {
public:
    enum class AddComponentMode { Disabled, Rigidbody, MyRigidbody };

    RigidbodyWrapper(Engine::Node& node, AddComponentMode mode);

    /// Removes the body. The next use adds another, if the mode says so.
    void Destroy();
    bool IsEngineRigidbody() { return bool(EngineBody()); }
    /// Whether this wrapper has ever added a body.
    bool ComponentAddedInPlayMode() const { return _componentAdded; }

    bool IsKinematic();
    void SetKinematic(bool kinematic);
    float Mass();
    void SetMass(float mass);
    float Drag();
    void SetDrag(float drag);
    float AngularDrag();
    void SetAngularDrag(float drag);
    Engine::Vec3 Velocity();
    void SetVelocity(Engine::Vec3 velocity);
    Engine::Vec3 AngularVelocity();
    void SetAngularVelocity(Engine::Vec3 velocity);
    /// Only the engine's body can fall.
    bool UseGravity();
    void SetUseGravity(bool useGravity);
    void AddForce(Engine::Vec3 force, Engine::ForceMode mode);
    void AddTorque(Engine::Vec3 torque, Engine::ForceMode mode);

private:
    Engine::Ref<MyRigidbody> Substitute();
    Engine::Ref<Engine::Rigidbody> EngineBody();
    template <class Body>
    Engine::Ref<Body> KnownOrAdded(Engine::Ref<Body>& known, AddComponentMode addedInMode);
    template <class T>
    T Read(T (MyRigidbody::*getter)() const, T Engine::Rigidbody::* field);
    template <class T>
    void Write(void (MyRigidbody::*setter)(T), T Engine::Rigidbody::* field, T value);
    /// Calls `action` with whichever body there is.
    template <class Action>
    void WithBody(Action action);
    void WarnOfNoBody() const;

    Engine::Ref<Engine::Node> _node;
    AddComponentMode _mode;
    Engine::Ref<MyRigidbody> _myRigidbody;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    bool _componentAdded = false;
};
