#pragma once

#include "engine/scene/scene.h"

class HandMenuHandler;
// clang-format off
namespace Presenters { class AnatomyPresenter; struct MainMenuWiring; }
// clang-format on

namespace Scenes {

/// Adds "Puzzle", the panel of nine pieces beside the body with the puzzle that runs it, outside rooms only; wires it,
/// and the key that closes it, into the main menu.
void AddPuzzle(Engine::Scene& scene, Presenters::AnatomyPresenter& anatomy, Presenters::MainMenuWiring& menu,
               Engine::Ref<HandMenuHandler> handMenu);

} // namespace Scenes
