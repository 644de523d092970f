#pragma once

#include "engine/scene/node.h"
#include "vr_input/ui_events/event_system_processor.h"

namespace Mobile {

/// Lets the first finger work the screen's controls, as a pointer with one button. It sits on the screen canvas's node.
class TouchUiInput final : public Engine::Component {
public:
    TouchUiInput();

private:
    void OnFrame() override;
    void OnDisable() override;

    EventSystemHelpers::EventSystemProcessor _processor;
    Engine::Vec2 _lastPosition;
};

} // namespace Mobile
