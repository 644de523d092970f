#include "vr_input/pointer/reactive_raycast.h"

ReactiveRaycast::ReactiveRaycast(std::function<Ray()> ray, const ReactiveRaycastSettings& settings)
    : _ray(std::move(ray)),
      _settings(settings),
      _collider(_hit.Select([this] { return RaycastHit().collider; })),
      _gazeable(_collider.Select([](const Ref<Collider>& collider) {
          return collider ? collider->GetNode().Get<Views::IGazeable>() : nullptr;
      })) {}

void ReactiveRaycast::Start(Phase frameCountType) {
    Stop();
    if (frameCountType != Phase::Frame && frameCountType != Phase::PhysicsStep && frameCountType != Phase::EndOfFrame)
        throw std::out_of_range("frameCountType");
    _clock =
        EveryFrame(frameCountType).Merge(_enabled.WhereIs(true)).Where([this] { return Enabled(); }).Subscribe([this] {
            Cast();
        });
}

void ReactiveRaycast::SetEnabled(bool enabled) {
    _enabled.SetValue(enabled);
    if (!enabled) _hit.SetValue({});
}

void ReactiveRaycast::Refresh() {
    if (_clock && Enabled()) Cast();
}

void ReactiveRaycast::Cast() {
    const auto hit = Service<Physics>().Raycast(_ray(), _settings.maxDistance, _settings.layerMask,
                                                _settings.queryTriggerInteraction);
    _hit.SetValue(hit.value_or(Engine::RaycastHit{}));
    _updated.OnNext();
}
