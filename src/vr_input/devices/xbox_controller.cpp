#include "vr_input/devices/xbox_controller.h"

#include "vr_input/mapping/controller_mapping.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Controllers {

InputElements::Thumbstick& XboxController::AddStick(Axes2D axes, Buttons press) {
    // Pressing a stick in counts as a hold at once.
    return AddElement<InputElements::Thumbstick>(axes, press, 0.2ms);
}

InputElements::Trigger& XboxController::AddTrigger(Axes axis) {
    return AddElement<InputElements::Trigger>(axis, InputSettings().DefaultTriggerSettings());
}

} // namespace Controllers
