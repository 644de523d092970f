#pragma once

#include "mobile/camera/pan_orbit_camera.h"

namespace Utils {

struct TouchPanOrbitHelperSettings {
    /// The least share of the start distance by which pan and zoom slow down near the target.
    float MinimalDistanceMultiplier = 0.1f;
    /// Pixels of a two-finger drag for one unit of the world.
    float MoveSpeed = 200;
    bool UsePanning = true, UseScaling = true;
};

/// Changes how the orbit camera pans and zooms: one finger orbits, two slide the camera with the fingers, and a pinch
/// zooms slower the nearer the camera is, without passing through the target. It can lock orbiting to one axis. The
/// orbit camera owns it.
class TouchPanOrbitHelper final : public Engine::Object {
public:
    TouchPanOrbitHelper(Mobile::Gestures::PanOrbitCamera& touchOrbitComponent,
                        std::function<Engine::Node*()> selectedItem, TouchPanOrbitHelperSettings& settings);

    bool UsePanning() const { return _settings.UsePanning; }
    void SetUsePanning(bool value) { _settings.UsePanning = value; }
    bool UseScaling() const { return _settings.UseScaling; }
    void SetUseScaling(bool value) { _settings.UseScaling = value; }
    bool OnlyRotateInOneAxis() const { return _onlyRotateInOneAxis; }
    void SetOnlyRotateInOneAxis(bool value);
    /// Written each frame by the orbit camera.
    float CurrentDistance = 0;
    /// 1 at the start distance and beyond, smaller nearer.
    float DistanceFactor() const;

    void Pan(Engine::Vec2 pixels);
    void Pinch(float scale);
    void UpdateZoom();

private:
    void Apply(bool enabled);

    TouchPanOrbitHelperSettings& _settings;
    float _defaultDistance;
    std::function<Engine::Node*()> _selectedItem;
    bool _onlyRotateInOneAxis = false;
    float _previousOrbitXSpeed;
    Engine::Ref<Mobile::Gestures::PanOrbitCamera> _touchOrbitComponent;
    Engine::CompositeDisposable _subscriptions, _gestures;
};

} // namespace Utils
