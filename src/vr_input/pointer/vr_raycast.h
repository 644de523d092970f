#pragma once

#include "vr_input/pointer/reactive_raycast.h"

namespace Engine {
class Camera;
class LineRenderer;
} // namespace Engine

/// Lets an application say what a hit means, for instance a part of the thing that was hit.
class VrRaycastPartial : public Component {
public:
    /// Asked once. The stream gives its present value to a new subscriber.
    virtual Observable<Ref<Views::IGazeable>> GetSourceGazeableProperty() = 0;
};

/// One pointer: a ray from a hand, from the head or through the mouse, with its cursor and line. It points for as long
/// as the component is enabled.
class VrRaycast final : public Component {
public:
    struct Setup {
        Ref<Node> rayCastOrigin;
        Ref<Node> cursor;                       ///< A child of the origin.
        Ref<Engine::LineRenderer> lineRenderer; ///< In the origin's space. Optional.
        Seconds delay{};                        ///< How long a thing still counts as pointed at after the ray left it.
        bool mouseRaycast = false;
    };
    explicit VrRaycast(Setup setup);

    /// Takes effect only before `HitGazeableObjectProperty` is first read.
    void SetPartial(Ref<VrRaycastPartial> partial) { _partial = std::move(partial); }
    /// Gives the line the material and width of the input settings.
    void InitLineRenderer() const;

    ::ReactiveRaycast& ReactiveRaycast() { return _raycast; }
    const ReadOnlyReactiveProperty<RaycastHit>& RaycastHitProperty() const { return _raycast.RaycastHitProperty(); }
    const ReadOnlyReactiveProperty<Ref<Collider>>& HitColliderProperty() const {
        return _raycast.HitColliderProperty();
    }
    const ReadOnlyReactiveProperty<Ref<Views::IGazeable>>& HitGazeableObjectProperty();

    Ref<Node> RayCastOrigin() const { return _setup.rayCastOrigin; }
    Ref<Node> Cursor() const { return _setup.cursor; }
    Ref<Engine::LineRenderer> LineRenderer() const { return _setup.lineRenderer; }
    float MaximumCursorDistance() const;
    Vec3 OriginPosition() const { return _setup.rayCastOrigin->Position(); }
    Vec3 OriginDirection() const { return _setup.rayCastOrigin->Forward(); }
    Engine::Ray Ray() const { return {OriginPosition(), OriginDirection()}; }

    bool MouseRaycast() const { return _setup.mouseRaycast; }
    void SetMouseRaycast(bool mouse) { _setup.mouseRaycast = mouse; }
    /// From the player's camera through the mouse.
    Engine::Ray MouseRay() const;
    /// While on, the mouse ray stays where it is now.
    void PinMouse(bool pinned);
    Ref<Camera> PlayerCamera() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetPointing(bool pointing);
    void PlaceCursorOnRay() const;
    void PlaceCursorUnderMouse() const;

    Setup _setup;
    ::ReactiveRaycast _raycast;
    Ref<VrRaycastPartial> _partial;
    std::optional<ReadOnlyReactiveProperty<Ref<Views::IGazeable>>> _sourceGazeable, _hitGazeable;
    std::optional<Vec2> _pinnedMouse;
};
