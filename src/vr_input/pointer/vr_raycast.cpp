/*
 * Drives a pointer: enabling the component starts the ray, each cast then places the cursor, and
 * disabling clears the hit and hides cursor and line. Whether the ray comes from the origin node
 * or goes through the mouse is decided anew at each cast. What a hit means is worked out on the
 * first request and then kept.
 */
#include "vr_input/pointer/vr_raycast.h"

#include "engine/devices/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "foundation/application/application_controller.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;
using namespace std::chrono_literals;

using Views::IGazeable;

// Inside this class Ray() is the member function, which gives the origin's ray, and not a default
// Engine::Ray.
VrRaycast::VrRaycast(Setup setup)
    : _setup(std::move(setup)),
      _raycast([this] { return MouseRaycast() ? MouseRay() : Ray(); }, InputSettings::Instance().RaycastSettings()) {}

void VrRaycast::OnCreate() {
    if (!_setup.cursor) return;
    const auto& material = InputSettings::Instance().CursorMaterial();
    if (const auto renderer = _setup.cursor->Get<MeshRenderer>(); renderer && material) renderer->SetMaterial(material);
    // Follows each cast and not just changes of the hit, since the cursor must keep up with the
    // mouse even while nothing is hit. The placing methods use the cursor unchecked and rely on
    // the early return above.
    _raycast.RaycastUpdated()
        .Subscribe([this] { MouseRaycast() ? PlaceCursorUnderMouse() : PlaceCursorOnRay(); })
        .AddTo(Disposable());
}

void VrRaycast::OnEnable() {
    // Does not cast yet, as the ray is not started; Start then casts with the cursor already
    // active.
    SetPointing(true);
    _raycast.Start();
}

void VrRaycast::OnDisable() {
    // Stop alone would leave the last hit standing.
    SetPointing(false);
    _raycast.Stop();
}

void VrRaycast::SetPointing(bool pointing) {
    _raycast.SetEnabled(pointing);
    if (_setup.cursor) _setup.cursor->SetActive(pointing);
    if (_setup.lineRenderer) _setup.lineRenderer->SetEnabled(pointing);
}

void VrRaycast::InitLineRenderer() const {
    if (!_setup.lineRenderer) return;
    const InputSettings& settings = InputSettings::Instance();
    if (settings.LineRendererMaterial()) _setup.lineRenderer->SetMaterial(settings.LineRendererMaterial());
    _setup.lineRenderer->SetWidth(settings.LineRendererWidth());
    // The near end stays at the origin; PlaceCursorOnRay moves point 1.
    _setup.lineRenderer->SetPoint(0, {});
}

const ReadOnlyReactiveProperty<Ref<IGazeable>>& VrRaycast::HitGazeableObjectProperty() {
    if (_hitGazeable) return *_hitGazeable;
    using Stream = Observable<Ref<IGazeable>>;
    const Stream& source = _sourceGazeable.emplace(_partial ? _partial->GetSourceGazeableProperty()
                                                            : Stream(_raycast.HitGazeableObjectProperty()));
    if (_setup.delay <= 0s) return _hitGazeable.emplace(source);

    // Arrivals skip the delay, so going straight from one thing to another switches at once.
    const Stream arrivals = source.Where([](const Ref<IGazeable>& item) { return bool(item); });
    // Only an absence that outlasts the delay gets through. With a delay of 0.5 s, a ray that
    // leaves at 1.0 s and is back at 1.3 s changes nothing; if it stays away, the value empties at
    // 1.5 s.
    const Stream departures = source.Throttle(_setup.delay).Where([](const Ref<IGazeable>& item) { return !item; });
    return _hitGazeable.emplace(arrivals.Merge(departures));
}

float VrRaycast::MaximumCursorDistance() const {
    return InputSettings::Instance().MaxRaycastDistance();
}

Ref<Camera> VrRaycast::PlayerCamera() const {
    const auto application = ApplicationController::Instance();
    const auto player = application ? application->MainPlayer() : nullptr;
    // The main camera serves only when there is no application or no player.
    return player ? player->PlayerCamera() : Camera::Main();
}

Ray VrRaycast::MouseRay() const {
    const Ref<Camera> camera = PlayerCamera();
    // Without a camera this falls back to the origin's ray.
    return camera ? camera->ScreenPointToRay(_pinnedMouse.value_or(Service<Input>().MousePosition())) : Ray();
}

void VrRaycast::PinMouse(bool pinned) {
    _pinnedMouse = pinned ? std::optional(Service<Input>().MousePosition()) : std::nullopt;
}

void VrRaycast::PlaceCursorOnRay() const {
    const RaycastHit& hit = _raycast.RaycastHit();
    const float distance = hit.collider ? hit.distance : MaximumCursorDistance();
    // Pulled back by half the cursor's scale: a hit at 3 with a scale of 0.2 gives z = 2.9.
    const Vec3 position(0, 0, distance - _setup.cursor->LocalScale().x / 2);
    _setup.cursor->SetLocalPosition(position);
    if (_setup.lineRenderer) _setup.lineRenderer->SetPoint(1, position);
}

void VrRaycast::PlaceCursorUnderMouse() const {
    const RaycastHit& hit = _raycast.RaycastHit();
    const float distance = hit.collider ? hit.distance : MaximumCursorDistance();
    // Uses the world scale, because this position is in world space.
    _setup.cursor->SetPosition(MouseRay().At(distance - _setup.cursor->Scale().x / 2));
}
