#include "mobile/input/touch_ui_input.h"

#include "engine/devices/touch.h"
#include "engine/scene/world.h"
#include "engine/ui/events/event_system.h"
using namespace Engine;

namespace Mobile {

TouchUiInput::TouchUiInput() : _processor(Ui::EventSystem::Current()) {}

void TouchUiInput::OnFrame() {
    const auto touches = Service<Touchscreen>().Touches();
    // A lifted finger's last place stays readable in the frame that lifts it, which is where the click lands.
    const bool pressed = !touches.empty() && !touches.front().IsUp();
    if (!touches.empty()) _lastPosition = touches.front().position;
    _processor.Process(_lastPosition, pressed, {});
    // Two fingers pinch or pan, as the mouse's wheel does with two of its own, and tap no key.
    if (touches.size() > 1) _processor.CancelClick();
}

void TouchUiInput::OnDisable() {
    _processor.Process(_lastPosition, false, {});
    _processor.DeactivateModule();
}

} // namespace Mobile
