#include "vr_input/devices/mouse_controller.h"

#include "vr_input/elements/input_rx.h"
#include "vr_input/mapping/controller_mapping.h"
#include "vr_input/pointer/vr_raycast.h"

using namespace Engine;

namespace Controllers {

MouseController::MouseController(const Setup& setup)
    : InteractiveObjectController(setup),
      _mousePosition(
          InputRx::NormalizedMousePositionAsObservable().Where([this] { return Enabled(); }).Select([](Vec2 position) {
              return position * ScreenSpan;
          })) {}

void MouseController::InitRx() {
    Source().SetTouchEnabled(false);

    // People start to drag at once, well before a press counts as a hold. The ray waits where they pressed, so that the
    // hold takes that thing and not whatever the mouse has reached by then.
    _left.ButtonPressedProperty()
        .Merge(_left.OnHoldStarted().SelectValue(false))
        .Subscribe([this](bool undecided) { Source().Raycast()->PinMouse(undecided); })
        .AddTo(Disposable());
}

} // namespace Controllers
