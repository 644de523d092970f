/*
 * Remembers the contact last reported and, at each update, resolves it to a touchable, or to none
 * while disabled.
 */
#include "vr_input/pointer/vr_touch_controller.h"

#include "foundation/objects/component_resolver.h"

using namespace Engine;

VrTouchController::VrTouchController(VrTouchControllerSettings settings, const Common::IResolver& resolver)
    : _settings(std::move(settings)), _resolver(resolver) {
    _settings.trigger->SetLayer(Layer::Touch);
}

void VrTouchController::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_settings.touchMesh) _settings.touchMesh->SetActive(enabled);
    // Runs at once, so that switching off drops the touchable without waiting for the next frame.
    Update();
}

void VrTouchController::Update() {
    _trigger.Update();
    const Ref<Engine::Collider> touched = _enabled ? _trigger.Collider() : nullptr;
    // The resolver is asked only when the collider has changed.
    if (std::exchange(_collider, touched) == touched) return;
    _touchable.SetValue(touched ? _resolver.GetComponent<Views::ITouchable>(*touched) : nullptr);
}
