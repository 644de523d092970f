#pragma once

#include "anatomy/animations/animations_panel_controller.h"
#include "engine/scene/scene.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"

namespace Systems {
class InteractiveSystemContainer;
}

namespace Scenes {

struct AnimationsPanel {
    AnimationsPanelController& controller;
    Views::UI::InteractiveMenuButton& close; ///< For the main menu to bind.
};

/// Adds "Animations", with its panels "Animation list" and "Animation player", closed. The models are shown in the
/// container, so that they turn and rise as the body does. The table is the content pack's unless one is given.
AnimationsPanel AddAnimationsPanel(Engine::Scene& scene, Systems::InteractiveSystemContainer& container,
                                   std::optional<Database::SerializableAnimationDatabase> table = {});

} // namespace Scenes
