/*
 * Loads and unloads scenes by the paths in the presenter's setup. The main and login scenes
 * replace what is loaded and switch undo on or off, while the lighting scenes are added beside the
 * rest. LoadAntMode and LoadNormal each ask for the other's lighting scene to be unloaded first,
 * and the caller gets only the task of the load.
 */
#include "vr_shell/environments/osmira_scene_presenter.h"

#include "foundation/application/osmira_application_controller.h"

using namespace Engine;

namespace Presenters {
namespace {

using Operation = OsmiraScenePresenter::Operation;

Task<> Load(const Views::SceneField& scene, LoadMode mode) {
    return World::Current().LoadScene(scene.scenePath, mode);
}

void AllowUndo(bool allowed) {
    if (const auto locator = OsmiraApplicationController::Instance())
        locator->InteractionSettings().SetUndoRedoEnabled(allowed);
}

} // namespace

Operation OsmiraScenePresenter::LoadMain() {
    const auto self = Find<OsmiraScenePresenter>();
    if (!self) return std::nullopt;
    AllowUndo(true);
    return Load(self->_setup.mainScene, LoadMode::Single);
}

Operation OsmiraScenePresenter::LoadLogin() {
    const auto self = Find<OsmiraScenePresenter>();
    if (!self) return std::nullopt;
    self->UnloadLightMain();
    AllowUndo(false);
    return Load(self->_setup.loginScene, LoadMode::Single);
}

Operation OsmiraScenePresenter::LoadAntMode() {
    const auto self = Find<OsmiraScenePresenter>();
    // Without light probe scenes there is no lighting to swap, so nothing is unloaded either.
    if (!self || !self->_setup.useLightProbesScenes) return std::nullopt;
    self->UnloadLightMain();
    return Load(self->_setup.lightAntman, LoadMode::Additive);
}

Operation OsmiraScenePresenter::LoadNormal() {
    const auto self = Find<OsmiraScenePresenter>();
    if (!self || !self->_setup.useLightProbesScenes) return std::nullopt;
    self->UnloadAntMan();
    // LoadLightAdditive does not look at useLightProbesScenes, so a direct call loads the lighting
    // even where this method would refuse.
    return LoadLightAdditive();
}

Operation OsmiraScenePresenter::LoadLightAdditive() {
    const auto self = Find<OsmiraScenePresenter>();
    if (!self) return std::nullopt;
    return Load(self->_setup.lightMain, LoadMode::Additive);
}

Operation OsmiraScenePresenter::UnloadIfLoaded(const Views::SceneField& scene) {
    // A path left empty or a scene that the world does not find gives no task.
    if (scene.scenePath.empty() || !World::Current().FindScene(scene.scenePath)) return std::nullopt;
    return World::Current().UnloadScene(scene.scenePath);
}

} // namespace Presenters
