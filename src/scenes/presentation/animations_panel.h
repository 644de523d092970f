#pragma once

#include "anatomy_data/database/serializable_animation_database.h"
#include "engine/engine.h"

class AnimationsPanelController;
// clang-format off
namespace Systems { class InteractiveSystemContainer; }
namespace Views::UI { class InteractiveMenuButton; }
// clang-format on

namespace Scenes {

struct AnimationsPanel {
    AnimationsPanelController& controller;
    Views::UI::InteractiveMenuButton& close; ///< For the main menu to bind.
};

/// Adds "Animations", with its panels "Animation list" and "Animation player", closed. The models are shown in the
/// container, so that they turn and rise as the body does. The table is the content pack's unless one is given.
AnimationsPanel AddAnimationsPanel(Scene& scene, Systems::InteractiveSystemContainer& container,
                                   std::optional<Database::SerializableAnimationDatabase> table = {});

} // namespace Scenes
