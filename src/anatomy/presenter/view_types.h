#pragma once

namespace VR::Views {
class IInteractiveAnatomyItemInstance;
class IInteractiveAnatomyItemInstanceCollection;
} // namespace VR::Views

namespace Presenters {

/// One structure in the scene.
using ItemView = VR::Views::IInteractiveAnatomyItemInstance;
/// The structures of one loaded model part.
using ItemCollection = VR::Views::IInteractiveAnatomyItemInstanceCollection;

} // namespace Presenters
