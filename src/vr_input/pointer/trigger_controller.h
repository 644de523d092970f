#pragma once

#include "engine/physics/collider.h"

namespace Interaction::Touch {

/// Keeps track of one collider inside a trigger: of several, the one that was reported last.
class TriggerController {
public:
    const Engine::Ref<Engine::Collider>& Collider() const { return _collider; }
    void TriggerStay(const Engine::Ref<Engine::Collider>& other) { _collider = other; }
    /// Whichever left; one that is still inside is reported again in the next physics step.
    void TriggerExit(const Engine::Ref<Engine::Collider>& /*other*/) { _collider = nullptr; }
    /// Forgets a collider that has been switched off or destroyed.
    void Update() {
        if (!_collider || !_collider->IsActiveAndEnabled()) _collider = nullptr;
    }

private:
    Engine::Ref<Engine::Collider> _collider;
};

} // namespace Interaction::Touch
