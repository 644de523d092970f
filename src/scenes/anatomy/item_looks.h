#pragma once

#include "anatomy/items/vr_instance_provider.h"

namespace Scenes {

/// The shaders and colours of the structures. The scene adds the `databaseTypeSettings`.
VR::Modules::VrInstanceProviderSettings AnatomyItemLooks();

} // namespace Scenes
