/*
 * Forwards each call to whichever of two kinds of body the node has. `Substitute` and `EngineBody`
 * decide which one that is, and add a body if the mode asks for it, so even a getter can add one.
 * `WithBody`, `Read` and `Write` build on these two, and the public members are mostly thin calls
 * to them. The references to the bodies are looked up once, in the constructor, and later change
 * only through `KnownOrAdded` and `Destroy`.
 */
#include "foundation/bodies/rigidbody_wrapper.h"

#include "engine/engine.h"

using namespace Engine;

RigidbodyWrapper::RigidbodyWrapper(Node& node, AddComponentMode mode)
    : _node(node), _mode(mode), _myRigidbody(node.Get<MyRigidbody>()), _rigidbody(node.Get<Rigidbody>()) {
    // With both bodies present neither is driven, since each accessor gives null while the other
    // body is known. Otherwise the calls in the second test already add the body that the mode
    // names, so the warning is left for a node that has none and gets none.
    if (_myRigidbody && _rigidbody)
        Log::Warning("{} contains both MyRigidbody and Rigidbody. This can cause damage to your sanity.", node.Name());
    else if (!Substitute() && !EngineBody())
        WarnOfNoBody();
}

// Mass, drag and motion go with the body. In `MyRigidbody` mode the next use adds a new one, with
// a mass of 1 and an angular drag of 0.05 again.
void RigidbodyWrapper::Destroy() {
    // They live to the end of the frame, and a throw in this frame must not go to them.
    if (const auto body = std::exchange(_myRigidbody, {})) body->Destroy();
    if (const auto body = std::exchange(_rigidbody, {})) body->Destroy();
}

template <class Body>
Ref<Body> RigidbodyWrapper::KnownOrAdded(Ref<Body>& known, AddComponentMode addedInMode) {
    // `known` refers to the member itself, so an added body is remembered and the next call does
    // not add a second. In `Disabled` mode this never holds, as the callers pass only the other
    // two modes.
    if (!known && _mode == addedInMode) {
        known = _node->Add<Body>();
        _componentAdded = true;
    }
    return known;
}

Ref<MyRigidbody> RigidbodyWrapper::Substitute() {
    // An engine body that is already there wins over the mode: in `MyRigidbody` mode such a node
    // gets no substitute beside it.
    return _rigidbody ? nullptr : KnownOrAdded(_myRigidbody, AddComponentMode::MyRigidbody);
}

Ref<Rigidbody> RigidbodyWrapper::EngineBody() {
    return _myRigidbody ? nullptr : KnownOrAdded(_rigidbody, AddComponentMode::Rigidbody);
}

// `action` is compiled for both kinds of body, so it may use only what they share or must branch
// on the type.
template <class Action>
void RigidbodyWrapper::WithBody(Action action) {
    if (const auto substitute = Substitute())
        action(*substitute);
    else if (const auto body = EngineBody())
        action(*body);
    else
        WarnOfNoBody();
}

// Takes a getter and a field because the substitute hides its values behind methods, while the
// engine's body exposes them as plain members.
template <class T>
T RigidbodyWrapper::Read(T (MyRigidbody::*getter)() const, T Rigidbody::* field) {
    if (const auto substitute = Substitute()) return (*substitute.*getter)();
    const auto body = EngineBody();
    return body ? *body.*field : T{};
}

template <class T>
void RigidbodyWrapper::Write(void (MyRigidbody::*setter)(T), T Rigidbody::* field, T value) {
    WithBody([&]<class Body>(Body& body) {
        // Must be decided at compile time: `setter` belongs to `MyRigidbody` and `field` to
        // `Rigidbody`, so neither line would compile for the other body.
        if constexpr (std::is_same_v<Body, MyRigidbody>)
            (body.*setter)(value);
        else
            body.*field = value;
    });
}

void RigidbodyWrapper::WarnOfNoBody() const {
    Log::Warning("{} doesn't contain MyRigidbody or Rigidbody. Weird.", _node->Name());
}

bool RigidbodyWrapper::IsKinematic() {
    if (const auto substitute = Substitute()) return substitute->IsKinematic();
    // With no body the answer is false, and no warning is logged.
    return EngineBody() && EngineBody()->IsKinematic();
}

void RigidbodyWrapper::SetKinematic(bool kinematic) {
    WithBody([&](auto& body) { body.SetKinematic(kinematic); });
}

float RigidbodyWrapper::Mass() {
    return Read(&MyRigidbody::Mass, &Rigidbody::mass);
}

void RigidbodyWrapper::SetMass(float mass) {
    Write(&MyRigidbody::SetMass, &Rigidbody::mass, mass);
}

float RigidbodyWrapper::Drag() {
    return Read(&MyRigidbody::Drag, &Rigidbody::drag);
}

void RigidbodyWrapper::SetDrag(float drag) {
    Write(&MyRigidbody::SetDrag, &Rigidbody::drag, drag);
}

float RigidbodyWrapper::AngularDrag() {
    return Read(&MyRigidbody::AngularDrag, &Rigidbody::angularDrag);
}

void RigidbodyWrapper::SetAngularDrag(float drag) {
    Write(&MyRigidbody::SetAngularDrag, &Rigidbody::angularDrag, drag);
}

Vec3 RigidbodyWrapper::Velocity() {
    return Read(&MyRigidbody::Velocity, &Rigidbody::velocity);
}

void RigidbodyWrapper::SetVelocity(Vec3 velocity) {
    Write(&MyRigidbody::SetVelocity, &Rigidbody::velocity, velocity);
}

Vec3 RigidbodyWrapper::AngularVelocity() {
    return Read(&MyRigidbody::AngularVelocity, &Rigidbody::angularVelocity);
}

void RigidbodyWrapper::SetAngularVelocity(Vec3 velocity) {
    Write(&MyRigidbody::SetAngularVelocity, &Rigidbody::angularVelocity, velocity);
}

bool RigidbodyWrapper::UseGravity() {
    // A substitute ends the test at once with false, as it has no gravity.
    return !Substitute() && EngineBody() && EngineBody()->useGravity;
}

void RigidbodyWrapper::SetUseGravity(bool useGravity) {
    // Setting false is reported as an error too, and the substitute is left as it is.
    if (Substitute())
        Log::Error("UseGravity not implemeted for MyRigidbody");
    else if (const auto body = EngineBody())
        body->useGravity = useGravity;
    else
        WarnOfNoBody();
}

void RigidbodyWrapper::AddForce(Vec3 force, ForceMode mode) {
    WithBody([&](auto& body) { body.AddForce(force, mode); });
}

void RigidbodyWrapper::AddTorque(Vec3 torque, ForceMode mode) {
    WithBody([&](auto& body) { body.AddTorque(torque, mode); });
}
