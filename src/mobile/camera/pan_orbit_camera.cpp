/*
 * Turns the fingers on the touchscreen into orbiting and zooming of one node about another.
 * OnFrame compares the fingers' middle and spread with those kept from the frame before; one
 * finger's move goes to Orbit, which updates the angles and has Place move the orbiter. A pinch
 * only feeds a velocity, which the end of OnFrame spends and damps, so a zoom runs on after the
 * fingers lift.
 */
#include "mobile/camera/pan_orbit_camera.h"

#include "engine/devices/touch.h"
#include "engine/scene/world.h"
using namespace Engine;

namespace Mobile::Gestures {

void PanOrbitCamera::OnDisable() {
    _enabledChanged.OnNext(false);
    _tracked = 0;
    _spread.reset();
    _middle.reset();
}

void PanOrbitCamera::OnFrame() {
    std::vector<Touch> fingers;
    for (const Touch& touch : Service<Touchscreen>().Touches())
        if (!touch.IsUp()) fingers.push_back(touch);
    if (fingers.empty()) {
        _tracked = 0;
        _ignored = false;
    } else if (_tracked == 0) {
        // A gesture belongs to where its first finger went down.
        _ignored = _setup.overControl(fingers.front().position);
    }
    // Set after the test above, which needs the last frame's count to know a gesture's first
    // frame.
    if (!fingers.empty()) _tracked = int(fingers.size());
    const bool counts = !fingers.empty() && !_ignored;

    Vec2 middle{0};
    for (const Touch& touch : fingers) middle += touch.position;
    if (!fingers.empty()) middle /= float(fingers.size());
    const std::optional<float> spread =
        fingers.size() == 2 ? std::optional(glm::distance(fingers[0].position, fingers[1].position)) : std::nullopt;

    if (counts && fingers.size() <= std::size_t(_orbitMaxTouches) && _middle && fingers.size() == 1)
        Orbit(middle - *_middle);
    bool pinching = false;
    if (counts && spread && _spread && *_spread > 0 && *spread != *_spread) {
        const float scale = *spread / *_spread;
        // Raised before Pinched is sent, so that a listener can take this step out again. At a
        // speed of 0.05, a scale of 1.25 adds 0.0625 and a scale of 0.8 takes as much away.
        _zoomVelocity += scale > 1 ? scale * _setup.zoomSpeed : -(1 / scale) * _setup.zoomSpeed;
        _pinched.OnNext(scale);
        pinching = true;
    }
    if (counts && fingers.size() >= 2 && _middle && middle != *_middle && (!pinching || _setup.allowOrbitWhileZooming))
        _drag.OnNext(middle - *_middle);
    // With nothing kept from before, the first frame that counts only records and moves nothing.
    _middle = counts ? std::optional(middle) : std::nullopt;
    _spread = counts ? spread : std::nullopt;

    if (std::abs(_zoomVelocity) > 1e-4f && _setup.orbiter && _setup.target) {
        if (_zoomStep.HasObservers())
            _zoomStep.OnNext();
        else
            _setup.orbiter->SetPosition(_setup.orbiter->Position() +
                                        _setup.orbiter->Forward() * _zoomVelocity * Time::Delta());
        _zoomVelocity *= std::exp(-_setup.zoomDamping * Time::Delta());
    } else {
        _zoomVelocity = 0;
    }
}

void PanOrbitCamera::Orbit(Vec2 delta) {
    if (!_setup.orbiter || !_setup.target || delta == Vec2(0)) return;
    // With a limit of 80, an angle of 75 turned by 10 stops at 80; from 360 up it turns without
    // end.
    const auto turn = [](float angle, float change, float limit) {
        if (limit <= 0) return angle;
        return limit >= 360 ? angle + change : glm::clamp(angle + change, -limit, limit);
    };
    _angles.y = turn(_angles.y, delta.x * _setup.orbitSpeed.x, _setup.maxXDegrees);
    _angles.x = turn(_angles.x, delta.y * _setup.orbitSpeed.y, _setup.maxYDegrees);
    Place();
}

void PanOrbitCamera::Place() {
    Node& orbiter = *_setup.orbiter;
    const Vec3 target = _setup.target->Position();
    // Measured before the move, so that orbiting keeps the zoom. Only this distance survives: a
    // sideways offset left by a pan is dropped.
    const float distance = glm::distance(orbiter.Position(), target);
    const Quat rotation = Euler(_angles.x, _angles.y, 0);
    orbiter.SetPosition(target + rotation * Vec3(0, 0, -distance));
    orbiter.SetRotation(rotation);
}

} // namespace Mobile::Gestures
