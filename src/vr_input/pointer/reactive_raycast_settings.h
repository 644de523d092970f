#pragma once

#include "engine/physics/physics.h"

/// What every pointer can hit, and how far away.
struct ReactiveRaycastSettings {
    Engine::LayerMask layerMask = Engine::Physics::RaycastLayers;
    float maxDistance = 10;
    Engine::Triggers queryTriggerInteraction = Engine::Triggers::Hit;
};
