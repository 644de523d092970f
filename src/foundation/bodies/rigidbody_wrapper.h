#pragma once

#include "foundation/bodies/my_rigidbody.h"

/// Drives a node's `MyRigidbody` or the engine's `Rigidbody` alike, and can add one when it is needed. With no body to
/// drive, a setter warns and a getter gives zero. A grabbable item owns one.
class RigidbodyWrapper {
public:
    enum class AddComponentMode { Disabled, Rigidbody, MyRigidbody };

    RigidbodyWrapper(Node& node, AddComponentMode mode);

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
    Vec3 Velocity();
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity();
    void SetAngularVelocity(Vec3 velocity);
    /// Only the engine's body can fall.
    bool UseGravity();
    void SetUseGravity(bool useGravity);
    void AddForce(Vec3 force, ForceMode mode);
    void AddTorque(Vec3 torque, ForceMode mode);

private:
    Ref<MyRigidbody> Substitute();
    Ref<Rigidbody> EngineBody();
    template <class Body>
    Ref<Body> KnownOrAdded(Ref<Body>& known, AddComponentMode addedInMode);
    template <class T>
    T Read(T (MyRigidbody::*getter)() const, T Rigidbody::* field);
    template <class T>
    void Write(void (MyRigidbody::*setter)(T), T Rigidbody::* field, T value);
    /// Calls `action` with whichever body there is.
    template <class Action>
    void WithBody(Action action);
    void WarnOfNoBody() const;

    Ref<Node> _node;
    AddComponentMode _mode;
    Ref<MyRigidbody> _myRigidbody;
    Ref<Rigidbody> _rigidbody;
    bool _componentAdded = false;
};
