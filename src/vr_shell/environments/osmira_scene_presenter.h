#pragma once

#include "vr_shell/environments/scene_environments_asset.h"

namespace Presenters {

/// Switches between the start scene and the main scene, and between the lighting scenes of normal size and of ant mode.
/// It lives on the application's node. The static members act on the first one that lives; each gives its load, or
/// nothing if there was none to make.
class OsmiraScenePresenter final : public Engine::Component {
public:
    using Operation = std::optional<Engine::Task<>>;
    struct Setup {
        Views::SceneField mainScene, loginScene, lightMain, lightAntman;
        bool useLightProbesScenes = false;
    };
    explicit OsmiraScenePresenter(Setup setup) : _setup(std::move(setup)) {}

    static Operation LoadMain();
    static Operation LoadLogin();
    static Operation LoadAntMode();
    static Operation LoadNormal();
    static Operation LoadLightAdditive();

    Operation UnloadLightMain() const { return UnloadIfLoaded(_setup.lightMain); }
    Operation UnloadAntMan() const { return UnloadIfLoaded(_setup.lightAntman); }

private:
    static Operation UnloadIfLoaded(const Views::SceneField& scene);

    Setup _setup;
};

} // namespace Presenters
