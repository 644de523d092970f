#pragma once

#include "engine/physics/collider.h"
#include "engine/reactive/subject.h"
#include "vr_input/controllers/controller_container.h"
#include "vr_input/controllers/controller_info.h"
#include "vr_input/interaction/contracts.h"
#include "vr_input/xr/xr_types.h"

/// What a controller acts through: a hand, or the head. It knows what that points at, touches and holds, keeps the ray
/// off while the hand is busy, and moves the hand. The input handler owns it; several controllers may share one.
class InteractiveObjectControllerSource : public Engine::Object {
public:
    /// The container must have a `VrRaycast`.
    InteractiveObjectControllerSource(::ControllerContainer& container, ControllerSourceType type);

    ControllerSourceType Type() const { return _type; }
    /// Subscriptions that end with the source.
    Engine::CompositeDisposable& Disposable() { return _disposable; }
    /// Disables it, and ends those.
    void Dispose();

    // Its parts, of which any may be empty.
    Engine::Ref<::ControllerContainer> ControllerContainer() const { return _container; }
    Engine::Ref<Engine::Node> SceneObject() const { return _container ? &_container->GetNode() : nullptr; }
    Engine::Ref<Engine::Node> Controller() const { return _container ? _container->Controller() : nullptr; }
    Engine::Ref<Engine::Node> Model() const { return _container ? _container->Model() : nullptr; }
    Engine::Ref<Engine::Node> Tool() const { return _container ? _container->Tool() : nullptr; }
    Engine::Ref<Engine::Node> MenuPosition() const { return _container ? _container->RadialMenu() : nullptr; }
    Engine::Ref<Teleport::ParabolicPointer> ParabolicPointer() const;
    Engine::Ref<VrRaycast> Raycast() const;
    Engine::Ref<VrTouch> Touch() const;
    /// Where the ray starts.
    Engine::Ref<Engine::Node> RaycastSource() const;
    /// Where things are held; empty without touch.
    Engine::Ref<Engine::Node> GrabSource() const;
    /// Places both of those, relative to the controller.
    void SetOrigins(Engine::Vec3 position, Engine::Quat rotation) const;

    const Engine::ReadOnlyReactiveProperty<Engine::RaycastHit>& RaycastHit() const;
    const Engine::ReadOnlyReactiveProperty<Engine::Ref<Views::IGazeable>>& PointedInteractiveObject() const;
    /// Changes only; silent without touch.
    Engine::Observable<Engine::Ref<Views::ITouchable>> TouchedInteractiveObject() const;
    Engine::Ref<Views::ITouchable> TouchedInteractiveObjectValue() const;
    Engine::ReactiveProperty<Engine::Ref<Views::IGrabable>>& GrabbedInteractiveObject() { return _grabbed; }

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
        std::function<Engine::Vec3()> velocity, angularVelocity;
    };
    /// From now on the hand follows `movement`, unless something external moves it.
    void InitMovement(const Engine::Observable<XrHandlers::Movement>& movement,
                      std::optional<ExternalMotion> external = {});
    const Engine::ReadOnlyReactiveProperty<XrHandlers::Movement>& MovementProperty() const { return _movement; }
    const XrHandlers::Movement& MovementData() const { return _movement.Value(); }
    // In the tracking space.
    Engine::Vec3 Velocity() const;
    Engine::Vec3 AngularVelocity() const;
    Engine::Vec3 VelocityRelativeToWorld() const { return PlayerRotation() * Velocity(); }
    Engine::Vec3 AngularVelocityRelativeToWorld() const { return PlayerRotation() * AngularVelocity(); }
    Engine::Vec3 VelocityRelativeToHeldItem(const Engine::Node& item) const {
        return RelativeTo(item, VelocityRelativeToWorld());
    }
    Engine::Vec3 AngularVelocityRelativeToHeldItem(const Engine::Node& item) const {
        return RelativeTo(item, AngularVelocityRelativeToWorld());
    }

private:
    bool IsFree() const { return !_grabbed.Value() && !TouchedInteractiveObjectValue(); }
    void GrabbedChanged();
    void ApplyRaycast() const;
    static Engine::Quat PlayerRotation();
    static Engine::Vec3 RelativeTo(const Engine::Node& item, Engine::Vec3 world);

    const Engine::Ref<::ControllerContainer> _container;
    const ControllerSourceType _type;
    bool _enabled = true, _raycastEnabled = true, _raycastAvailable = true, _raycastDisabledFromTrigger = false;
    Engine::ReactiveProperty<Engine::Ref<Views::IGrabable>> _grabbed;
    Engine::ReactiveProperty<XrHandlers::Movement> _movement;
    std::optional<ExternalMotion> _external;
    Engine::SerialDisposable _following;
    Engine::CompositeDisposable _disposable;
};
