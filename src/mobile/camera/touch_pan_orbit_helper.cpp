/*
 * Replaces the orbit camera's plain zoom step and adds panning, both scaled by how near the camera
 * is. A pinch reaches Pinch, which rewrites the component's zoom velocity; the component then
 * raises ZoomStep, and UpdateZoom moves the orbiter by that velocity. The zoom subscription lasts
 * as long as the helper, while those for drags and pinches are remade by Apply whenever the
 * component is enabled.
 */
#include "mobile/camera/touch_pan_orbit_helper.h"

using namespace Engine;

namespace Utils {

// The component needs its orbiter and target by now, since their distance here becomes the start
// distance that later factors are measured against. The settings are kept by reference and must
// outlive the helper.
TouchPanOrbitHelper::TouchPanOrbitHelper(Mobile::Gestures::PanOrbitCamera& touchOrbitComponent,
                                         std::function<Node*()> selectedItem, TouchPanOrbitHelperSettings& settings)
    : _settings(settings),
      _defaultDistance(
          glm::distance(touchOrbitComponent.Orbiter()->Position(), touchOrbitComponent.OrbitTarget()->Position())),
      _selectedItem(std::move(selectedItem)),
      _previousOrbitXSpeed(touchOrbitComponent.OrbitSpeed().x),
      _touchOrbitComponent(touchOrbitComponent) {
    CurrentDistance = _defaultDistance;
    touchOrbitComponent.EnabledChanged().Subscribe([this](bool enabled) { Apply(enabled); }).AddTo(_subscriptions);
    touchOrbitComponent.ZoomStep().Subscribe([this] { UpdateZoom(); }).AddTo(_subscriptions);
    // A subject does not repeat past values, so the present state is applied by hand.
    Apply(touchOrbitComponent.IsActiveAndEnabled());
}

void TouchPanOrbitHelper::Apply(bool enabled) {
    // Cleared first, so that a second enabling does not answer each gesture twice.
    _gestures.Clear();
    if (!enabled) return;
    Mobile::Gestures::PanOrbitCamera& orbit = *_touchOrbitComponent;
    orbit.SetOrbitMaxTouches(1);
    // Locked to one axis, there is neither pinch nor a two-finger pan.
    if (_onlyRotateInOneAxis) return;
    orbit.MultiFingerDrag().Subscribe([this](Vec2 pixels) { Pan(pixels); }).AddTo(_gestures);
    orbit.Pinched().Subscribe([this](float scale) { Pinch(scale); }).AddTo(_gestures);
}

void TouchPanOrbitHelper::SetOnlyRotateInOneAxis(bool value) {
    Mobile::Gestures::PanOrbitCamera& orbit = *_touchOrbitComponent;
    // The speed is saved only on the change from off to on; a repeated call would otherwise save
    // the 0 set here and lose the real speed.
    if (value && !_onlyRotateInOneAxis) {
        _previousOrbitXSpeed = orbit.OrbitSpeed().x;
        orbit.SetOrbitSpeed({0, orbit.OrbitSpeed().y});
    } else if (!value && _onlyRotateInOneAxis) {
        orbit.SetOrbitSpeed({_previousOrbitXSpeed, orbit.OrbitSpeed().y});
    }
    _onlyRotateInOneAxis = value;
}

float TouchPanOrbitHelper::DistanceFactor() const {
    if (_defaultDistance <= 0) return 1;
    // With a start distance of 4, a camera at 1 gives the root of 0.25, so 0.5. The floor applies
    // before the root: 0.1 becomes about 0.32.
    return std::sqrt(glm::clamp(CurrentDistance / _defaultDistance, _settings.MinimalDistanceMultiplier, 1.f));
}

void TouchPanOrbitHelper::Pan(Vec2 pixels) {
    if (!_settings.UsePanning || _settings.MoveSpeed <= 0) return;
    Mobile::Gestures::PanOrbitCamera& orbit = *_touchOrbitComponent;
    Node* orbiter = orbit.Orbiter();
    if (!orbiter) return;
    // At the start distance and a MoveSpeed of 200, a drag of 100 pixels moves half a unit; at a
    // factor of 0.5, a quarter.
    const Vec2 move = DistanceFactor() * pixels / _settings.MoveSpeed;
    // The camera goes the other way, so that the body follows the fingers.
    orbiter->SetPosition(orbiter->Position() - orbiter->Right() * move.x - orbiter->Up() * move.y);
    // With a structure selected, the target goes back to it, so that the next orbit turns about
    // the structure.
    if (Node* selected = _selectedItem ? _selectedItem() : nullptr; selected && orbit.OrbitTarget())
        orbit.OrbitTarget()->SetPosition(selected->Position());
}

void TouchPanOrbitHelper::Pinch(float scale) {
    Mobile::Gestures::PanOrbitCamera& orbit = *_touchOrbitComponent;
    if (scale == 1) return;
    // The component has added its own step already; this one goes by the distance instead.
    const float own = scale > 1 ? scale * orbit.ZoomSpeed() : -(1 / scale) * orbit.ZoomSpeed();
    // The step taken out must be computed just as in PanOrbitCamera::OnFrame, or a remainder stays
    // in the velocity. With UseScaling off, a pinch therefore adds nothing.
    float velocity = orbit.ZoomVelocity() - own;
    if (_settings.UseScaling) velocity += DistanceFactor() * (scale > 1 ? scale : -1 / scale) * orbit.ZoomFactor();
    orbit.SetZoomVelocity(velocity);
}

void TouchPanOrbitHelper::UpdateZoom() {
    Mobile::Gestures::PanOrbitCamera& orbit = *_touchOrbitComponent;
    Node* orbiter = orbit.Orbiter();
    Node* target = orbit.OrbitTarget();
    if (!orbiter || !target) return;
    const float v = orbit.ZoomVelocity(), dt = Time::Delta();
    // The target's place is read before the orbiter moves, so that it can be restored even if the
    // target moves along with the orbiter.
    const Vec3 forward = orbiter->Forward(), kept = target->Position();
    const float d = glm::distance(orbiter->Position(), kept);
    bool putBack = true;
    Vec3 step;
    if (d > orbit.MaxDistance()) {
        // Further out, zooming out slows down.
        step = v < 0 ? forward * v * dt * (_defaultDistance / std::max(CurrentDistance, 1e-3f))
                     : d * forward * v * dt * 1.4f;
    } else if (d > 0.5f) {
        // The step grows with the distance: at 4 units, a velocity of 0.1 and a frame of 0.02
        // seconds, it is 0.0112.
        step = d * forward * v * dt * 1.4f;
    } else {
        step = forward * v * dt;
        // Very near, zooming in carries the target along rather than passing it.
        putBack = d > 0.1f || v < 0;
    }
    orbiter->SetPosition(orbiter->Position() + step);
    if (putBack)
        target->SetPosition(kept);
    else
        target->SetPosition(kept + step);
}

} // namespace Utils
