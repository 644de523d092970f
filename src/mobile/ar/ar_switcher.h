#pragma once

#include "mobile/ar/ar_compatibility_check.h"
#include "mobile/ar/ar_place_on_tap.h"
#include "mobile/ar/ar_tracked_planes.h"
#include "mobile/ar/horizontal_placement.h"
#include "mobile/camera/camera_setup.h"

enum class AppMode { Normal = 0, AR = 1 };

/// What the switcher asks of the screen interface's presenter, which comes after it and knows nothing of it.
class IInfomonitorPresenter {
public:
    /// Hides the structure's panel while the body is away, and shows it again once the body is placed.
    virtual void SetInfomonitorVisibility(bool val) = 0;

protected:
    ~IInfomonitorPresenter() = default;
};

/// Switches the phone between its plain view and augmented reality: the two sets of nodes, the parent of the anatomy,
/// the orbit of the camera, and the state of placing the body that the screen shows. In augmented reality the body
/// stays away until the user taps a surface that has been found, and then it goes there; it can be scaled and laid
/// down. Whether this device has ever found a surface is kept in the preference "ARCheck", and whether it can run
/// augmented reality at all is asked once at the start. It sits on a node of the scene and moves nodes that the scene
/// owns.
class ARSwitcher final : public Engine::Component {
public:
    enum class ARState { Scanning = 0, WaitingForPlacement = 1, Placed = 2, NotInAR = 3 };

    struct OrbiterSettings {
        Engine::Ref<Engine::Node> OrbiterTransform, OrbitTargetTransform;
        float YSpeed = 6;
        bool UseOneAxis = false, UsePanning = true, UseScaling = true;
    };
    struct Setup {
        Engine::Ref<::UI::CameraSetup> cameraSetup;
        std::vector<Engine::Ref<Engine::Node>> arObjects, twoDObjects;
        /// The notice that this device has not found a surface yet.
        Engine::Ref<Engine::Node> arCheckObject;
        Engine::Ref<Engine::Node> twoDContentParent, arContentParent, contentObject, scaleObject;
        Engine::Ref<HorizontalPlacement> horizontalPlacement;
        Engine::Ref<ARPlaceOnTap> arPlaceOnTap;
        /// The surfaces found, which show until the body is placed.
        Engine::Ref<ArTrackedPlanes> trackedPlanes;
        Engine::Ref<ARCompatibilityCheck> arCompatibilityCheck;
        float maxScale = 1, minScale = 0.25f;
        OrbiterSettings twoDOrbiterSettings, arOrbiterSettings;
        /// What the blurred backgrounds of the screen blur in each view.
        Engine::Ref<Engine::Camera> mainImageSource, arImageSource;
    };
    explicit ARSwitcher(Setup setup) : _setup(std::move(setup)) {}

    /// The present mode first.
    Engine::Observable<AppMode> ApplicationMode() const { return _applicationMode; }
    AppMode CurrentAppMode() const { return _applicationMode.Value(); }
    /// Only the states from now on.
    Engine::Observable<ARState> ArStateObservable() const { return _arState; }
    ARState CurrentArState() const { return _state; }
    bool IsContentHorizontal() const { return _isContentHorizontal; }
    bool IsARSupported() const { return _isARSupported; }
    const Engine::Ref<ARCompatibilityCheck>& CompatibilityCheck() const { return _setup.arCompatibilityCheck; }

    /// Into AR, the body is turned by one finger where it stands.
    void ChangeARMode(bool value);
    void SwitchMode(bool isArOn);
    void EnableARContentPlacement(bool value);
    void SetContentPosition(bool isHorizontal);
    /// From 0 to 1, a quarter of the size to the whole.
    void ScaleSystems(float value);
    void OnPlaneFoundSetCompatibility();
    /// The screen interface's own notice, which then stands in for the scene's; it starts hidden.
    void SetArCheckObject(Engine::Ref<Engine::Node> notice);
    /// Once the interface is built.
    void SetUiPresenter(Engine::Ref<IInfomonitorPresenter> presenter) { _uiPresenter = std::move(presenter); }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    void SetState(ARState state);
    void PlaceContentOnPosition(Engine::Vec3 position);
    void OnPlanesChanged(bool added);
    void OnAvailability(Engine::ArAvailability availability);
    void HideTrackedPlanes(bool alsoThoseFoundLater);
    void SetBlurSource(const Engine::Ref<Engine::Camera>& source);

    Setup _setup;
    Engine::Ref<IInfomonitorPresenter> _uiPresenter;
    Engine::ReactiveProperty<AppMode> _applicationMode{AppMode::Normal};
    Engine::Subject<ARState> _arState;
    ARState _state = ARState::NotInAR;
    bool _planeFound = false, _isContentPlaced = false, _isContentHorizontal = false, _isARSupported = false;
    bool _firstEventSinceEnabled = true;
    Engine::Tween _placeTween, _stopPlacing;
    Engine::CompositeDisposable _subscriptions;
};

/// Keeps the node of the camera of augmented reality where the device's camera is. It sits on that node.
class ArCameraPose final : public Engine::Component {
private:
    void OnLateFrame() override;
};
