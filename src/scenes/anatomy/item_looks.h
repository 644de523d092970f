#pragma once

#include "anatomy/items/vr_instance_provider.h"

namespace Scenes {

/// Whichever colour stands out from the system's own tissue.
Engine::Color HighlightColorOf(Database::SystemType system);
/// Each system's highlight, in the colour that stands out from its tissue.
Views::AnatomyInstanceConfig AnatomyHighlightColors();
/// The shaders and colours of the structures. The scene adds the `databaseTypeSettings`.
VR::Modules::VrInstanceProviderSettings AnatomyItemLooks();

/// A material of each kind that a structure may come to wear, for `Graphics::Rehearse`.
std::vector<std::shared_ptr<Engine::Material>> AnatomyLookSamples();

} // namespace Scenes
