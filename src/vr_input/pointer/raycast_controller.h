#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/node.h"

namespace Interaction::Raycast {

struct RaycastControllerSettings {
    float maxDistance = Engine::Physics::Unlimited;
    Engine::LayerMask layerMask = Engine::Physics::RaycastLayers;
};

class IRaycastController {
public:
    virtual ~IRaycastController() = default;

    /// That of the last cast; a default record after a miss.
    virtual const Engine::RaycastHit& Hit() const = 0;
    virtual Engine::Ref<Engine::Collider> HitCollider() const = 0;
    /// Casts, and tells whether anything was hit.
    virtual bool Raycast() = 0;
};

/// Casts one ray when asked to, and keeps the hit.
class RaycastController final : public IRaycastController {
public:
    RaycastController(RaycastControllerSettings settings, std::function<Engine::Ray()> ray)
        : _settings(settings), _ray(std::move(ray)) {}

    RaycastControllerSettings& Settings() { return _settings; }
    const Engine::RaycastHit& Hit() const override { return _hit; }
    Engine::Ref<Engine::Collider> HitCollider() const override { return _hit.collider; }
    bool Raycast() override;

private:
    RaycastControllerSettings _settings;
    std::function<Engine::Ray()> _ray;
    Engine::RaycastHit _hit;
};

} // namespace Interaction::Raycast
