#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/ui/events/pointer_event_data.h"

namespace EventSystemHelpers {

/// Sends scroll events alone, to the widget whose collider is hit. Its owner updates it each frame.
class EventSystemScrollProcessor {
public:
    EventSystemScrollProcessor(std::function<bool()> isScrolling, std::function<Engine::Vec2()> scrollValue,
                               std::function<Engine::RaycastHit()> raycastHit, Engine::Camera& camera);
    void Update();
    const Engine::Ref<Engine::Node>& ScrollTarget() const { return _scrollTarget; }

private:
    std::function<bool()> _isScrolling;
    std::function<Engine::Vec2()> _scrollValue;
    std::function<Engine::RaycastHit()> _raycastHit;
    Engine::Ui::PointerEventData _pointer;
    Engine::Ref<Engine::Collider> _lastCollider;
    Engine::Ref<Engine::Node> _scrollTarget;
};

} // namespace EventSystemHelpers
