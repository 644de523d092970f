#pragma once

#include "engine/ui/events/pointer_event_data.h"

namespace Engine::Ui {

/// Tells the event system what lies under a pointer. Every active one is asked.
class Raycaster : public Component {
public:
    /// Adds what it finds, topmost first.
    virtual void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) = 0;
    virtual Ref<Camera> EventCamera() const = 0;
};

} // namespace Engine::Ui
