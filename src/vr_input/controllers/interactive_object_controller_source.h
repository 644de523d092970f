#pragma once

#include "engine/physics/collider.h"
#include "vr_input/controllers/controller_container.h"
#include "vr_input/controllers/controller_info.h"
#include "vr_input/interaction/contracts.h"
#include "vr_input/xr/xr_types.h"

/// What a controller acts through: a hand, or the head. It knows what that points at, touches and holds, keeps the ray
/// off while the hand is busy, and moves the hand. The input handler owns it; several controllers may share one.
class InteractiveObjectControllerSource : public Object {
public:
    /// The container must have a `VrRaycast`.
    InteractiveObjectControllerSource(::ControllerContainer& container, ControllerSourceType type);

    ControllerSourceType Type() const { return _type; }
    /// Subscriptions that end with the source.
    CompositeDisposable& Disposable() { return _disposable; }
    /// Disables it, and ends those.
    void Dispose();

    // Its parts, of which any may be empty.
    Ref<::ControllerContainer> ControllerContainer() const { return _container; }
    Ref<Node> SceneObject() const { return _container ? &_container->GetNode() : nullptr; }
    Ref<Node> Controller() const { return _container ? _container->Controller() : nullptr; }
    Ref<Node> Model() const { return _container ? _container->Model() : nullptr; }
    Ref<Node> Tool() const { return _container ? _container->Tool() : nullptr; }
    Ref<Node> MenuPosition() const { return _container ? _container->RadialMenu() : nullptr; }
    Ref<Teleport::ParabolicPointer> ParabolicPointer() const;
    Ref<VrRaycast> Raycast() const;
    Ref<VrTouch> Touch() const;
    /// Where the ray starts.
    Ref<Node> RaycastSource() const;
    /// Where things are held; empty without touch.
    Ref<Node> GrabSource() const;
    /// Places both of those, relative to the controller.
    void SetOrigins(Vec3 position, Quat rotation) const;

    const ReadOnlyReactiveProperty<Engine::RaycastHit>& RaycastHit() const;
    const ReadOnlyReactiveProperty<Ref<Views::IGazeable>>& PointedInteractiveObject() const;
    /// Changes only; silent without touch.
    Observable<Ref<Views::ITouchable>> TouchedInteractiveObject() const;
    Ref<Views::ITouchable> TouchedInteractiveObjectValue() const;
    ReactiveProperty<Ref<Views::IGrabable>>& GrabbedInteractiveObject() { return _grabbed; }

    bool Enabled() const { return _enabled; }
    /// Off lets go, switches ray and touch off, and leaves the hand where it is.
    void SetEnabled(bool enabled);
    /// The ray is on while the source is enabled, the ray is asked for, and it is available.
    bool RaycastEnabled() const;
    void SetRaycastEnabled(bool enabled);
    bool RaycastAvailable() const { return _raycastAvailable; }
    void SetRaycastAvailable(bool available);
    /// Whether a mapping keeps the ray off until the trigger is moved.
    bool RaycastDisabledFromTrigger() const { return _raycastDisabledFromTrigger; }
    void SetRaycastDisabledFromTrigger(bool disabled) { _raycastDisabledFromTrigger = disabled; }
    void MouseRaycast(bool mouse) const;
    bool TouchEnabled() const;
    /// Forgets what was held; off also drops it.
    void SetTouchEnabled(bool enabled);
    void SetMenuEnabled(bool enabled) const;

    /// Speeds that come from elsewhere; one that is empty reads as zero.
    struct ExternalMotion {
        std::function<Vec3()> velocity, angularVelocity;
    };
    /// From now on the hand follows `movement`, unless something external moves it.
    void InitMovement(const Observable<XrHandlers::Movement>& movement, std::optional<ExternalMotion> external = {});
    const ReadOnlyReactiveProperty<XrHandlers::Movement>& MovementProperty() const { return _movement; }
    const XrHandlers::Movement& MovementData() const { return _movement.Value(); }
    // In the tracking space.
    Vec3 Velocity() const;
    Vec3 AngularVelocity() const;
    Vec3 VelocityRelativeToWorld() const { return PlayerRotation() * Velocity(); }
    Vec3 AngularVelocityRelativeToWorld() const { return PlayerRotation() * AngularVelocity(); }
    Vec3 VelocityRelativeToHeldItem(const Node& item) const { return RelativeTo(item, VelocityRelativeToWorld()); }
    Vec3 AngularVelocityRelativeToHeldItem(const Node& item) const {
        return RelativeTo(item, AngularVelocityRelativeToWorld());
    }

private:
    bool IsFree() const { return !_grabbed.Value() && !TouchedInteractiveObjectValue(); }
    void GrabbedChanged();
    void ApplyRaycast() const;
    static Quat PlayerRotation();
    static Vec3 RelativeTo(const Node& item, Vec3 world);

    const Ref<::ControllerContainer> _container;
    const ControllerSourceType _type;
    bool _enabled = true, _raycastEnabled = true, _raycastAvailable = true, _raycastDisabledFromTrigger = false;
    ReactiveProperty<Ref<Views::IGrabable>> _grabbed;
    ReactiveProperty<XrHandlers::Movement> _movement;
    std::optional<ExternalMotion> _external;
    SerialDisposable _following;
    CompositeDisposable _disposable;
};
