#pragma once

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/events/pointer_event_data.h"

namespace EventSystemHelpers {

/// Sends scroll events alone, to the widget whose collider is hit. Its owner updates it each frame.
class EventSystemScrollProcessor {
public:
    EventSystemScrollProcessor(std::function<bool()> isScrolling, std::function<Vec2()> scrollValue,
                               std::function<RaycastHit()> raycastHit, Camera& camera);
    void Update();
    const Ref<Node>& ScrollTarget() const { return _scrollTarget; }

private:
    std::function<bool()> _isScrolling;
    std::function<Vec2()> _scrollValue;
    std::function<RaycastHit()> _raycastHit;
    Ui::PointerEventData _pointer;
    Ref<Collider> _lastCollider;
    Ref<Node> _scrollTarget;
};

} // namespace EventSystemHelpers
