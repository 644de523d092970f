#pragma once

#include "engine/scene/node.h"

namespace Mobile::Gestures {

/// Fingers on the screen that move an orbiter about a target: one finger orbits within the angle limits, and a pinch
/// pushes a zoom velocity that dies away, applied along the orbiter's forward axis in steps that a listener may take
/// over. It reports the two-finger drags and the pinches it sees, so that others can act on them. A gesture begun on a
/// control of the screen is the control's. It sits on a node of the scene and moves nodes that others own.
class PanOrbitCamera final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Node> orbiter, target;
        /// Either way from the start; 0 locks the axis. Yaw (about the vertical) and pitch.
        float maxXDegrees = 360, maxYDegrees = 80;
        /// Degrees a pixel.
        Engine::Vec2 orbitSpeed{0.25f, 0.25f};
        /// What a pinch's step adds to the zoom velocity, its own way.
        float zoomSpeed = 0.05f;
        /// What the helper scales its own steps by.
        float zoomFactor = 0.03f;
        float maxDistance = 6;
        /// Of the zoom velocity, each second.
        float zoomDamping = 6;
        bool allowOrbitWhileZooming = false;
        /// Whether a gesture that begins there is a control's.
        std::function<bool(Engine::Vec2)> overControl = [](Engine::Vec2) { return false; };
    };
    explicit PanOrbitCamera(Setup setup) : _setup(std::move(setup)) {}

    Engine::Node* Orbiter() const { return _setup.orbiter.Get(); }
    Engine::Node* OrbitTarget() const { return _setup.target.Get(); }
    void SetOrbiter(Engine::Ref<Engine::Node> orbiter) { _setup.orbiter = std::move(orbiter); }
    void SetOrbitTarget(Engine::Ref<Engine::Node> target) { _setup.target = std::move(target); }
    float MaxXDegrees() const { return _setup.maxXDegrees; }
    float MaxYDegrees() const { return _setup.maxYDegrees; }
    void SetAngleLimits(float maxX, float maxY) {
        _setup.maxXDegrees = maxX;
        _setup.maxYDegrees = maxY;
    }
    Engine::Vec2 OrbitSpeed() const { return _setup.orbitSpeed; }
    void SetOrbitSpeed(Engine::Vec2 speed) { _setup.orbitSpeed = speed; }
    /// Pitch and yaw, in degrees, about the target.
    Engine::Vec2 Angles() const { return _angles; }
    void SetAngles(Engine::Vec2 angles) { _angles = angles; }
    float ZoomVelocity() const { return _zoomVelocity; }
    void SetZoomVelocity(float velocity) { _zoomVelocity = velocity; }
    float ZoomSpeed() const { return _setup.zoomSpeed; }
    float ZoomFactor() const { return _setup.zoomFactor; }
    float MaxDistance() const { return _setup.maxDistance; }
    bool AllowOrbitWhileZooming() const { return _setup.allowOrbitWhileZooming; }
    /// The most fingers that its own orbit takes.
    void SetOrbitMaxTouches(int touches) { _orbitMaxTouches = touches; }
    /// The fingers of the present gesture.
    int TrackedTouches() const { return _tracked; }

    Engine::Observable<bool> EnabledChanged() const { return _enabledChanged; }
    /// Each frame that the zoom moves; without a listener it moves the orbiter itself.
    Engine::Observable<> ZoomStep() const { return _zoomStep; }
    /// The fingers' middle moved by so many pixels, with two or more fingers.
    Engine::Observable<Engine::Vec2> MultiFingerDrag() const { return _drag; }
    /// Two fingers spread by this ratio since the last frame; the zoom velocity already has its own step.
    Engine::Observable<float> Pinched() const { return _pinched; }

private:
    void OnEnable() override { _enabledChanged.OnNext(true); }
    void OnDisable() override;
    void OnFrame() override;
    void Orbit(Engine::Vec2 delta);
    void Place();

    Setup _setup;
    Engine::Vec2 _angles{0};
    float _zoomVelocity = 0;
    int _orbitMaxTouches = 1, _tracked = 0;
    bool _ignored = false;
    std::optional<float> _spread;
    std::optional<Engine::Vec2> _middle;
    Engine::Subject<bool> _enabledChanged;
    Engine::Subject<> _zoomStep;
    Engine::Subject<Engine::Vec2> _drag;
    Engine::Subject<float> _pinched;
};

} // namespace Mobile::Gestures
