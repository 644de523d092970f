#pragma once

#include "engine/scene/node.h"
#include "foundation/application/managers_fwd.h"

namespace Views::UI {
class InteractiveMenuButton;
class PartsPanel;
} // namespace Views::UI

namespace Scenes {

/// The little figure on which a region is chosen, as a wing on the right of `plate`. It shows only while there is no
/// body for it to cover. Its markers are named after their `LocationType`.
Views::UI::PartsPanel& AddRegionFigure(Engine::Node& plate, Presenters::AnatomyPresenter& anatomy,
                                       Views::UI::InteractiveMenuButton& unselectButton);

} // namespace Scenes
