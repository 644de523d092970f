#pragma once

namespace VR::Views {
class InteractiveAnatomyItemInstance;
class InteractiveAnatomyItemInstanceCollection;
} // namespace VR::Views

namespace Presenters {

/// One structure in the scene.
using ItemView = VR::Views::InteractiveAnatomyItemInstance;
/// The structures of one loaded model part.
using ItemCollection = VR::Views::InteractiveAnatomyItemInstanceCollection;

} // namespace Presenters
