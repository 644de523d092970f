/*
 * Moves the application into and out of augmented reality and tracks how far placing the body has
 * come. SwitchMode makes the whole change in either direction; on the way in it hides the content
 * and starts the session last. Events then drive the state: a plane event brings
 * WaitingForPlacement, and a position from the tap component shows the content and brings Placed.
 * Going back stops the session and clears the placing flags. A stored preference seeds the support
 * flag, which the availability answer can turn off and a first plane can turn on.
 */
#include "mobile/ar/ar_switcher.h"

#include "engine/app/frame_rate.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/devices/ar_session.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/world.h"
#include "engine/ui/graphics/blurred_background.h"
using namespace Engine;

namespace {

constexpr const char* ArCheckKey = "ARCheck";
constexpr int NormalFrameRate = 120, SwitchedFrameRate = 300;
constexpr Seconds PlaceTime{0.5}, PlacingEndsAfter{0.3};

void SetActive(const std::vector<Ref<Node>>& nodes, bool value) {
    for (const Ref<Node>& node : nodes)
        if (node) node->SetActive(value);
}

} // namespace

void ARSwitcher::OnCreate() {
    SetState(ARState::NotInAR);
    Preferences& preferences = Prefs();
    // Without a stored value the device counts as one that has not found a plane yet;
    // OnPlaneFoundSetCompatibility raises this to 1.
    if (!preferences.HasKey(ArCheckKey)) preferences.SetInt(ArCheckKey, 0);
    _isARSupported = preferences.GetInt(ArCheckKey) != 0;
}

void ARSwitcher::OnFirstFrame() {
    Service<FrameRate>().target = NormalFrameRate;
    if (_setup.arCheckObject) _setup.arCheckObject->SetActive(false);
    if (_setup.arPlaceOnTap)
        _setup.arPlaceOnTap->ObjectPlacementObservable()
            .Subscribe([this](Vec3 position) { PlaceContentOnPosition(position); })
            .AddTo(_subscriptions);
    Service<ArSession>()
        .PlanesChanged()
        .Subscribe([this](const ArPlanesChanged& change) {
            // The subscription stays while the component is disabled, so events that come in that
            // time are dropped here.
            if (IsActiveAndEnabled()) OnPlanesChanged(!change.added.empty());
        })
        .AddTo(_subscriptions);
    if (const Ref<::ARCompatibilityCheck> check = _setup.arCompatibilityCheck) {
        // Subscribing comes before StartCheck, because a subject gives its answer just to those
        // already listening.
        check->ArAvailability()
            .Subscribe([this](ArAvailability availability) { OnAvailability(availability); })
            .AddTo(_subscriptions);
        check->StartCheck();
    }
}

void ARSwitcher::OnAvailability(ArAvailability availability) {
    if (availability == ArAvailability::Supported) return;
    // Whatever this device once found, it cannot run augmented reality now, and says so whenever it is asked to.
    Log::Info("This device has no augmented reality");
    // Changes the flag in memory alone; the stored preference keeps its value and is read again in
    // OnCreate.
    _isARSupported = false;
    if (CurrentAppMode() == AppMode::AR && _setup.arCheckObject) _setup.arCheckObject->SetActive(true);
}

void ARSwitcher::SetBlurSource(const Ref<Camera>& source) {
    // The screen's, which came after this, among them; and those of a screen that is hidden now.
    for (const Ref<Ui::BlurredBackground>& image : FindAll<Ui::BlurredBackground>(Inactive::Include))
        image->SetBlurSource(source);
}

void ARSwitcher::HideTrackedPlanes(bool alsoThoseFoundLater) {
    ArTrackedPlanes* planes = _setup.trackedPlanes.Get();
    if (!planes) return;
    for (const Ref<Node>& plane : planes->Trackables()) plane->SetActive(false);
    // With false, the sheets present now are hidden but planes found later still show, as on
    // entering AR; with true, later ones start hidden too, as after placing.
    planes->ShowFound = !alsoThoseFoundLater;
}

void ARSwitcher::OnDisable() {
    // Listening stops, and what was found is forgotten.
    _planeFound = false;
    _firstEventSinceEnabled = true;
}

void ARSwitcher::SetState(ARState state) {
    // The field is set before the subscribers are told, so one that reads CurrentArState in its
    // handler gets the new state.
    _state = state;
    _arState.OnNext(state);
}

void ARSwitcher::ChangeARMode(bool value) {
    // SwitchMode hands these settings to the camera, so they must be filled in before it runs.
    // With orbiter and target the same node, the gestures act on the placement node and not on a
    // camera.
    if (value && _setup.horizontalPlacement) {
        const Ref<Node> placement = _setup.horizontalPlacement->GetNode();
        _setup.arOrbiterSettings.OrbiterTransform = placement;
        _setup.arOrbiterSettings.OrbitTargetTransform = placement;
    }
    SwitchMode(value);
}

void ARSwitcher::SwitchMode(bool isArOn) {
    SetActive(_setup.arObjects, isArOn);
    SetActive(_setup.twoDObjects, !isArOn);
    EnableARContentPlacement(isArOn);
    Service<FrameRate>().target = SwitchedFrameRate;
    Node* content = _setup.contentObject.Get();
    ArSession& session = Service<ArSession>();
    if (isArOn) {
        if (_uiPresenter) _uiPresenter->SetInfomonitorVisibility(false);
        if (!_isARSupported && _setup.arCheckObject) _setup.arCheckObject->SetActive(true);
        if (Node* scale = _setup.scaleObject.Get()) {
            scale->SetLocalPosition({0, 0, 0}).SetLocalRotation(Quat(1, 0, 0, 0)).SetLocalScale(Vec3(1));
            scale->SetLocalEulerAngles({0, 180, 0});
        }
        // The world pose is kept here, but Init below then carries the resulting local pose over
        // to the standing parent, so the order of the two decides where the content ends up.
        if (content && _setup.arContentParent) content->SetParent(_setup.arContentParent, Keep::WorldPose);
        _applicationMode.SetValue(AppMode::AR);
        SetState(ARState::Scanning);
        if (_setup.horizontalPlacement) _setup.horizontalPlacement->Init();
        // Stays hidden until PlaceContentOnPosition shows it again.
        if (content) content->SetActive(false);
        HideTrackedPlanes(false);
        const OrbiterSettings& ar = _setup.arOrbiterSettings;
        if (_setup.cameraSetup)
            _setup.cameraSetup->SwapOrbiters(ar.OrbiterTransform, ar.OrbitTargetTransform, ar.UseOneAxis, ar.UsePanning,
                                             ar.UseScaling, ar.YSpeed);
        SetBlurSource(_setup.arImageSource);
        // Set before the session starts, so that its first plane event passes OnPlanesChanged even
        // if it adds nothing.
        _firstEventSinceEnabled = true;
        session.Start();
        return;
    }
    session.Stop();
    _applicationMode.SetValue(AppMode::Normal);
    if (_setup.arCheckObject) _setup.arCheckObject->SetActive(false);
    SetState(ARState::NotInAR);
    _isContentPlaced = false;
    _planeFound = false;
    const OrbiterSettings& flat = _setup.twoDOrbiterSettings;
    if (_setup.cameraSetup)
        _setup.cameraSetup->SwapOrbiters(flat.OrbiterTransform, flat.OrbitTargetTransform, flat.UseOneAxis,
                                         flat.UsePanning, flat.UseScaling, flat.YSpeed);
    SetBlurSource(_setup.mainImageSource);
    // Done without animation, which also kills a running turn that would otherwise go on moving
    // the content. It must precede the change to the 2D parent below, since it puts the content
    // under the standing parent itself.
    if (_setup.horizontalPlacement) _setup.horizontalPlacement->SetContentOrientation(false, false);
    _isContentHorizontal = false;
    if (content) {
        content->SetActive(true);
        if (_setup.twoDContentParent) content->SetParent(_setup.twoDContentParent, Keep::WorldPose);
        content->SetLocalPosition({0, 0, 0}).SetLocalRotation(Quat(1, 0, 0, 0)).SetLocalScale(Vec3(1));
    }
}

void ARSwitcher::EnableARContentPlacement(bool value) {
    if (_setup.arPlaceOnTap) _setup.arPlaceOnTap->IsRaycastActive = value;
}

void ARSwitcher::SetContentPosition(bool isHorizontal) {
    if (_setup.horizontalPlacement) _setup.horizontalPlacement->SetContentOrientation(isHorizontal, true);
    _isContentHorizontal = isHorizontal;
}

void ARSwitcher::ScaleSystems(float value) {
    // Linear from minScale at 0 to maxScale at 1: with the defaults 0.25 and 1, a value of 0.5
    // gives 0.5 * 0.75 + 0.25 = 0.625. The value is not clamped, so the caller keeps it within 0
    // to 1.
    const float scale = (value - 0) / (1 - 0) * (_setup.maxScale - _setup.minScale) + _setup.minScale;
    if (_setup.scaleObject) _setup.scaleObject->SetLocalScale(Vec3(scale));
}

void ARSwitcher::SetArCheckObject(Ref<Node> notice) {
    // The old notice is hidden while it can still be reached; once replaced, nothing here would
    // switch it off.
    if (_setup.arCheckObject) _setup.arCheckObject->SetActive(false);
    _setup.arCheckObject = std::move(notice);
    if (_setup.arCheckObject) _setup.arCheckObject->SetActive(false);
}

void ARSwitcher::OnPlaneFoundSetCompatibility() {
    Preferences& preferences = Prefs();
    // Runs on each plane event that gets through, but after the first success the stored 1 ends it
    // here, so the preferences are saved once and not repeatedly.
    if (preferences.GetInt(ArCheckKey) == 1) return;
    preferences.SetInt(ArCheckKey, 1);
    _isARSupported = true;
    if (_setup.arCheckObject) _setup.arCheckObject->SetActive(false);
    preferences.Save();
}

void ARSwitcher::OnPlanesChanged(bool added) {
    if (CurrentAppMode() != AppMode::AR) return;
    // The first event after a start or a disable counts even when it only updates planes; after
    // that, only events that add one do.
    if (!added && !_firstEventSinceEnabled) return;
    _firstEventSinceEnabled = false;
    OnPlaneFoundSetCompatibility();
    _planeFound = true;
    // A plane found after placing must not take the state back from Placed.
    if (!_isContentPlaced) SetState(ARState::WaitingForPlacement);
}

void ARSwitcher::PlaceContentOnPosition(Vec3 position) {
    if (Node* content = _setup.contentObject.Get()) content->SetActive(true);
    if (_setup.horizontalPlacement) {
        Node& placement = _setup.horizontalPlacement->GetNode();
        if (!placement.IsActiveSelf()) placement.SetActive(true);
        // A finger that slides sends new positions while the last move is still running; the old
        // tween is dropped so that two do not pull the node at once.
        _placeTween.Kill();
        _placeTween = TweenPosition(placement, position, PlaceTime).SetEase(Ease::InOutCubic);
    }
    _isContentPlaced = true;
    // The body stands there now, and the surfaces would only cover it.
    HideTrackedPlanes(true);
    SetState(ARState::Placed);
    if (_uiPresenter) _uiPresenter->SetInfomonitorVisibility(true);
    // Each new position restarts the 0.3 s wait, so the body follows a sliding finger, and casting
    // ends once no new position has come for that long. The 0.5 s move still runs to its end, as
    // it does not depend on casting.
    _stopPlacing.Kill();
    _stopPlacing = DelayedCall(*this, PlacingEndsAfter, [this] { EnableARContentPlacement(false); });
}

void ArCameraPose::OnLateFrame() {
    GetNode().SetPose(Service<ArSession>().CameraPose());
}
