#pragma once

#include "vr_input/controllers/controller_model_container.h"

namespace Scenes {

/// A hand controller, life size, that points along +z through its origin. It has the children "laser_begin" and
/// "stick".
HandedTemplate ControllerModelTemplates();

} // namespace Scenes
