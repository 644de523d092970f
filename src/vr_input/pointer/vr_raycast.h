#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/pointer/reactive_raycast.h"

namespace Engine {
class Camera;
class LineRenderer;
} // namespace Engine

/// Lets an application say what a hit means, for instance a part of the thing that was hit.
class VrRaycastPartial : public Engine::Component {
public:
    /// Asked once. The stream gives its present value to a new subscriber.
    virtual Engine::Observable<Engine::Ref<Views::IGazeable>> GetSourceGazeableProperty() = 0;
};

/// One pointer: a ray from a hand, from the head or through the mouse, with its cursor and line. It points for as long
/// as the component is enabled.
class VrRaycast final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Node> rayCastOrigin;
        Engine::Ref<Engine::Node> cursor;               ///< A child of the origin.
        Engine::Ref<Engine::LineRenderer> lineRenderer; ///< In the origin's space. Optional.
        Engine::Seconds delay{}; ///< How long a thing still counts as pointed at after the ray left it.
        bool mouseRaycast = false;
    };
    explicit VrRaycast(Setup setup);

    /// Takes effect only before `HitGazeableObjectProperty` is first read.
    void SetPartial(Engine::Ref<VrRaycastPartial> partial) { _partial = std::move(partial); }
    /// Gives the line the material and width of the input settings.
    void InitLineRenderer() const;

    ::ReactiveRaycast& ReactiveRaycast() { return _raycast; }
    const Engine::ReadOnlyReactiveProperty<Engine::RaycastHit>& RaycastHitProperty() const {
        return _raycast.RaycastHitProperty();
    }
    const Engine::ReadOnlyReactiveProperty<Engine::Ref<Engine::Collider>>& HitColliderProperty() const {
        return _raycast.HitColliderProperty();
    }
    const Engine::ReadOnlyReactiveProperty<Engine::Ref<Views::IGazeable>>& HitGazeableObjectProperty();

    Engine::Ref<Engine::Node> RayCastOrigin() const { return _setup.rayCastOrigin; }
    Engine::Ref<Engine::Node> Cursor() const { return _setup.cursor; }
    Engine::Ref<Engine::LineRenderer> LineRenderer() const { return _setup.lineRenderer; }
    float MaximumCursorDistance() const;
    Engine::Vec3 OriginPosition() const { return _setup.rayCastOrigin->Position(); }
    Engine::Vec3 OriginDirection() const { return _setup.rayCastOrigin->Forward(); }
    Engine::Ray Ray() const { return {OriginPosition(), OriginDirection()}; }

    bool MouseRaycast() const { return _setup.mouseRaycast; }
    void SetMouseRaycast(bool mouse) { _setup.mouseRaycast = mouse; }
    /// From the player's camera through the mouse.
    Engine::Ray MouseRay() const;
    /// While on, the mouse ray stays where it is now.
    void PinMouse(bool pinned);
    Engine::Ref<Engine::Camera> PlayerCamera() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetPointing(bool pointing);
    void PlaceCursorOnRay() const;
    void PlaceCursorUnderMouse() const;

    Setup _setup;
    ::ReactiveRaycast _raycast;
    Engine::Ref<VrRaycastPartial> _partial;
    std::optional<Engine::ReadOnlyReactiveProperty<Engine::Ref<Views::IGazeable>>> _sourceGazeable, _hitGazeable;
    std::optional<Engine::Vec2> _pinnedMouse;
};
