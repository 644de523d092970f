#pragma once

#include "engine/scene/node.h"
#include "foundation/application/scene_singleton_references.h"

namespace Scenes {

/// Builds the hand menu and its presenter, and enters both in `references`, whose anatomy presenter must be set.
/// Hang the scene's panels on what it returns: each one that is wired brings out its key.
///
///     auto& menu = AddHandMenu(scene, references).Wiring();
///     menu.searchWindow = AddSearchWindow(scene);
Presenters::UiPresenter& AddHandMenu(Engine::Scene& scene, SceneSingletonReferences::Setup& references);

} // namespace Scenes
