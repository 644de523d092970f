#pragma once

#include "anatomy/items/vr_instance_provider.h"

namespace Scenes {

/// The shaders and colours of the structures. The scene adds the `databaseTypeSettings`.
VR::Modules::VrInstanceProviderSettings AnatomyItemLooks();

/// A material of each kind that a structure may come to wear, for `Graphics::Rehearse`.
std::vector<std::shared_ptr<Engine::Material>> AnatomyLookSamples();

} // namespace Scenes
