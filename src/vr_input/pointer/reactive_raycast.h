#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/interaction/contracts.h"
#include "vr_input/pointer/reactive_raycast_settings.h"

/// A ray that is cast again and again, and tells what it hits whenever that changes. A `VrRaycast` owns it.
class ReactiveRaycast {
public:
    /// `ray` and `settings` are read at each cast; the settings must outlive this.
    ReactiveRaycast(std::function<Engine::Ray()> ray, const ReactiveRaycastSettings& settings);

    /// Casts now, and then in each frame's pointing phase. Its clock runs from its making, so that it casts before
    /// whatever was bound to it reads its hit in that phase.
    void Start();
    /// The last hit stays.
    void Stop();

    const Engine::ReadOnlyReactiveProperty<bool>& EnabledProperty() const { return _enabled; }
    bool Enabled() const { return _enabled.Value(); }
    /// Off clears the hit at once; on casts at once, if it has been started.
    void SetEnabled(bool enabled);

    /// A default record while nothing is hit.
    const Engine::ReadOnlyReactiveProperty<Engine::RaycastHit>& RaycastHitProperty() const { return _hit; }
    const Engine::ReadOnlyReactiveProperty<Engine::Ref<Engine::Collider>>& HitColliderProperty() const {
        return _collider;
    }
    const Engine::ReadOnlyReactiveProperty<Engine::Ref<Views::IGazeable>>& HitGazeableObjectProperty() const {
        return _gazeable;
    }
    const Engine::RaycastHit& RaycastHit() const { return _hit.Value(); }
    Engine::Ref<Engine::Collider> HitCollider() const { return _collider.Value(); }
    Engine::Ref<Views::IGazeable> HitGazeableObject() const { return _gazeable.Value(); }
    /// After every cast, whether or not anything changed.
    Engine::Observable<> RaycastUpdated() const { return _updated; }

private:
    void Cast();

    const std::function<Engine::Ray()> _ray;
    const ReactiveRaycastSettings& _settings;
    Engine::ReactiveProperty<bool> _enabled{true};
    Engine::ReactiveProperty<Engine::RaycastHit> _hit;
    Engine::ReadOnlyReactiveProperty<Engine::Ref<Engine::Collider>> _collider;
    Engine::ReadOnlyReactiveProperty<Engine::Ref<Views::IGazeable>> _gazeable;
    Engine::Subject<> _updated;
    Engine::SerialDisposable _clock;
    bool _started = false;
};
