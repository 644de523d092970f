/*
 * Feeds the mouse position, while the controller is enabled, into a touchpad position of twice the
 * range.
 */
#include "vr_input/devices/cardboard_controller.h"

#include "vr_input/elements/input_rx.h"
#include "vr_input/mapping/controller_mapping.h"

using namespace Engine;

namespace Controllers {

CardboardController::CardboardController(const Setup& setup)
    : InteractiveObjectController(setup),
      _touchpadPosition(
          InputRx::NormalizedMousePositionAsObservable().Where([this] { return Enabled(); }).Select([](Vec2 position) {
              // The middle of the screen, 0.5 on both axes, becomes 1.
              return position * 2.f;
          })) {}

void CardboardController::OnBindingOwn() {
    Log::Info("Init Cardboard InitInteraction");
}

} // namespace Controllers
