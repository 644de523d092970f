#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/interaction/contracts.h"
#include "vr_input/pointer/trigger_controller.h"

namespace Common {
class IResolver;
}

struct VrTouchControllerSettings {
    Engine::Ref<Engine::Node> touchMesh; ///< Shown while touch is on. Optional.
    Engine::Ref<Engine::Node> trigger;
};

/// Works out what a touch volume touches from the contacts that it is told of. A `VrTouch` owns it.
class VrTouchController {
public:
    VrTouchController(VrTouchControllerSettings settings, const Common::IResolver& resolver);

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    void Update();
    void TriggerStay(const Engine::Ref<Engine::Collider>& other) { _trigger.TriggerStay(other); }
    void TriggerExit(const Engine::Ref<Engine::Collider>& other) { _trigger.TriggerExit(other); }

    const Engine::Ref<Engine::Collider>& Collider() const { return _collider; }
    Engine::Ref<Views::ITouchable> Touchable() const { return _touchable.Value(); }
    /// Later changes only.
    Engine::Observable<Engine::Ref<Views::ITouchable>> TouchableChanged() const { return _touchable.Skip(1); }

private:
    VrTouchControllerSettings _settings;
    const Common::IResolver& _resolver;
    Interaction::Touch::TriggerController _trigger;
    Engine::Ref<Engine::Collider> _collider;
    Engine::ReactiveProperty<Engine::Ref<Views::ITouchable>> _touchable;
    bool _enabled = false;
};
