#pragma once

#include "anatomy_data/modules/module_provider.h"
#include "engine/tween/tween.h"
#include "mobile/camera/touch_pan_orbit_helper.h"

namespace Engine {
class Camera;
}

namespace UI {

/// What the application asks of the orbit camera.
class ICameraSetup {
public:
    virtual ~ICameraSetup() = default;
    virtual Engine::Vec3 GetCameraPosition() const = 0;
    virtual void CenterCamera(Engine::Node* item) = 0;
    virtual void ResetTransform() = 0;
    virtual void RestrictCameraRotation(bool value) = 0;
    virtual void SetRotationPivot(Engine::Node* item) = 0;
    virtual void OffsetCamera(bool value) = 0;
    virtual void OffsetCameraNoAnimation(bool value) = 0;
};

/// The orbit camera of the phone and tablet: the lens of the device's shape, the fingers' orbit, pan and zoom, and the
/// moves the application makes by itself, to centre a structure and back to the start, which a new touch stops. It sits
/// on a node of the scene; the camera, the orbiter and the target are nodes that the scene owns.
class CameraSetup final : public Engine::Component, public ICameraSetup {
public:
    struct CameraSettings {
        bool IsPhysical = false;
        float FieldOfView = 30;
        /// Millimetres; a physical lens works it out from the screen's aspect.
        float FocalLength = 50;

        void SetSettings(Engine::Camera& camera);
    };
    struct Setup {
        Engine::Ref<Engine::Camera> camera;
        CameraSettings phoneSettings, tabletSettings;
        Engine::Ref<Mobile::Gestures::PanOrbitCamera> touchOrbitComponent;
        /// Goes to the selected structure.
        Engine::Ref<Engine::Node> cameraOrbit;
        Utils::TouchPanOrbitHelperSettings touchPanOrbitHelperSettings;
        Engine::Ref<::Modules::ModuleProviderBehaviour> singlePlayerModuleProvider;
        /// Of the lens, while the information panel is open, and the time to get there.
        Engine::Vec2 animationOffset{-0.15f, 0};
        Engine::Seconds animationTime{0.5};
    };
    explicit CameraSetup(Setup setup) : _setup(std::move(setup)) {}

    Engine::Camera& Camera() const { return *_setup.camera; }
    Engine::Node* Orbiter() const { return _setup.touchOrbitComponent->Orbiter(); }
    Engine::Node* OrbitTarget() const { return _setup.touchOrbitComponent->OrbitTarget(); }
    Utils::TouchPanOrbitHelper& Helper() const { return *_touchPanOrbitHelper; }
    bool MovementEnabled() const { return _movementEnabled; }
    void SetMovementEnabled(bool value);

    Engine::Vec3 GetCameraPosition() const override;
    /// Turns to the structure, then comes within its size and half a metre of it, and orbits about it from then on.
    void CenterCamera(Engine::Node* item) override;
    /// Back to the start, in 0.5 s, or twice that on a curve from behind or from far off.
    void ResetTransform() override { ResetTransform(Engine::Seconds(0.5)); }
    void ResetTransform(Engine::Seconds duration);
    void RestrictCameraRotation(bool value) override;
    void SetRotationPivot(Engine::Node* item) override;
    void OffsetCamera(bool value) override;
    void OffsetCameraNoAnimation(bool value) override;
    void SwapOrbiters(Engine::Ref<Engine::Node> newOrbiter, Engine::Ref<Engine::Node> newOrbitTarget, bool useOneAxis,
                      bool usePanning, bool useScaling, float ySpeed);
    void ResetTransformNoAnimations();
    /// Whether a move of its own is under way.
    bool IsRecentering() const { return _recenter.IsActive(); }

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;

    Setup _setup;
    std::unique_ptr<Utils::TouchPanOrbitHelper> _touchPanOrbitHelper;
    float _oldMaxXDegrees = 0, _oldMaxYDegrees = 0;
    Engine::Vec3 _orbitTargetOriginalPosition, _orbitCameraOriginalPosition;
    Engine::Tween _offsetCameraTween, _recenter, _centre;
    int _lastTouches = 0;
    bool _movementEnabled = true;
};

} // namespace UI
