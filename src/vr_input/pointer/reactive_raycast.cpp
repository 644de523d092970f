/*
 * Casts a ray on a frame clock and passes the result down a chain: the hit gives the collider, and
 * the collider gives the gazeable. The clock does nothing unless the ray is both started and
 * enabled.
 */
#include "vr_input/pointer/reactive_raycast.h"

#include "engine/engine.h"

using namespace Engine;

ReactiveRaycast::ReactiveRaycast(std::function<Ray()> ray, const ReactiveRaycastSettings& settings)
    : _ray(std::move(ray)),
      _settings(settings),
      _collider(_hit.Select([this] { return RaycastHit().collider; })),
      _gazeable(_collider.Select([](const Ref<Collider>& collider) {
          return collider ? collider->GetNode().Get<Views::IGazeable>() : nullptr;
      })),
      _clock(
          EveryFrame(Phase::Pointing).Where([this] { return _started && Enabled(); }).Subscribe([this] { Cast(); })) {}

void ReactiveRaycast::Start() {
    _started = true;
    if (Enabled()) Cast();
}

void ReactiveRaycast::Stop() {
    _started = false;
}

void ReactiveRaycast::SetEnabled(bool enabled) {
    const bool turnedOn = enabled && !Enabled();
    _enabled.SetValue(enabled);
    // No cast will replace the old hit while this is off, so it is cleared here, without an update
    // event.
    if (!enabled) _hit.SetValue({});
    if (turnedOn && _started) Cast();
}

void ReactiveRaycast::Cast() {
    const auto hit = Service<Physics>().Raycast(_ray(), _settings.maxDistance, _settings.layerMask,
                                                _settings.queryTriggerInteraction);
    _hit.SetValue(hit.value_or(Engine::RaycastHit{}));
    // Comes after the hit is set, so that subscribers read the new one.
    _updated.OnNext();
}
