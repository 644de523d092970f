/*
 * Passes a WMR controller to the mapping's call for that kind.
 */
#include "vr_input/devices/pose_only_controllers.h"

#include "vr_input/mapping/controller_mapping.h"

namespace Controllers {

void WmrController::InitDevice(IControllerMapping& mapping) {
    mapping.InitWmrController(*this);
}

} // namespace Controllers
