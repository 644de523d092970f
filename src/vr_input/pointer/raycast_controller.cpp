/*
 * Casts the supplied ray once per call; a miss overwrites the previous hit with an empty record.
 */
#include "vr_input/pointer/raycast_controller.h"

#include "engine/engine.h"

using namespace Engine;

namespace Interaction::Raycast {

bool RaycastController::Raycast() {
    _hit = Service<Physics>().Raycast(_ray(), _settings.maxDistance, _settings.layerMask).value_or(RaycastHit{});
    return bool(_hit.collider);
}

} // namespace Interaction::Raycast
