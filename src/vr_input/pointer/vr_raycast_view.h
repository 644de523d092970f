#pragma once

#include "engine/scene/node.h"

namespace Engine {
class LineRenderer;
}

namespace Interaction::Raycast {

struct VrRaycastViewSettings {
    Engine::Ref<Engine::Node> raycastOrigin;
    Engine::Ref<Engine::Node> cursor; ///< A child of the origin.
    float cursorMaxDistance = 10;
    Engine::Ref<Engine::LineRenderer> lineRenderer; ///< In the origin's space. Optional.
};

/// Places a cursor and a line along a ray, whenever its owner asks.
class VrRaycastView {
public:
    /// `hitDistance` gives 0 for no hit. Throws `std::invalid_argument` if the cursor is not the origin's child.
    VrRaycastView(VrRaycastViewSettings settings, std::function<float()> hitDistance);

    bool Enabled() const { return _enabled; }
    /// Shows or hides the cursor.
    void SetEnabled(bool enabled);
    void Update() const;

private:
    VrRaycastViewSettings _settings;
    std::function<float()> _hitDistance;
    bool _enabled = false;
};

} // namespace Interaction::Raycast
