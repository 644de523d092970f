#pragma once

#include "engine/scene/scene.h"

// clang-format off
namespace Presenters { class AnatomyPresenter; struct MainMenuWiring; }
// clang-format on
class HandMenuHandler;

namespace Scenes {

/// Adds "Quiz", the quiz of choices with its panels and, in a room, the control through which the teacher leads it;
/// wires it, and the keys on its panels, into the main menu. In a headset its panels stand clear of the hand menu.
void AddQuiz(Engine::Scene& scene, Presenters::AnatomyPresenter& anatomy, Presenters::MainMenuWiring& menu,
             Engine::Ref<HandMenuHandler> handMenu = {});

} // namespace Scenes
