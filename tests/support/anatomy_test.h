#pragma once

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy_data/current_content.h"
#include "foundation/application/application_controller.h"
#include "scenes/anatomy/anatomy_setup.h"
#include "scenes/application_node.h"
#include "scenes/environments/environment_scenes.h"
#include "scenes/main_scene.h"
#include "scenes/rig/player_rig.h"
#include "support/world_test.h"

namespace Testing {

/// A world with the application's node, on the built-in content unless another pack is named. A test begins with
/// `LoadAnatomy` or `LoadMainScene`. The test program links `scenes`.
class AnatomyTest : public WorldTest {
protected:
    using Preparation = std::function<void(Engine::Scene&, Presenters::AnatomyPresenter&)>;

    explicit AnatomyTest(const std::string& pack = "builtin") {
        Engine::Service<Database::CurrentContent>().SetFolder(Database::ContentPack::DefaultFolder().parent_path() /
                                                              pack);
        Scenes::EnsureApplicationNode();
        Scenes::RegisterEnvironmentScenes(*world);
    }

    /// A fresh scene with just the player and the body, showing the male skeleton. `prepare` runs while the scene is
    /// being built, to add to it or to set another start model.
    void LoadAnatomy(Preparation prepare = {}) {
        Load("Anatomy " + std::to_string(++_scenesLoaded), [prepare](Engine::Scene& scene) {
            auto& references = Scenes::AddSceneServices(scene);
            Scenes::AddPlayerRig(scene, {.pose = Scenes::MainSceneStart});
            auto& presenter = Scenes::AddAnatomy(scene, references);
            if (prepare) prepare(scene, presenter);
        });
    }
    void LoadAnatomy(const VR::Models::AnatomyModel& model) {
        LoadAnatomy(
            [model](Engine::Scene&, Presenters::AnatomyPresenter& presenter) { presenter.SetStartModel(model); });
    }
    /// The product's own, with its menus.
    void LoadMainScene() { Load(Scenes::MainSceneName, Scenes::BuildMainScene); }

    static Presenters::AnatomyPresenter& Anatomy() { return *Presenters::AnatomyPresenter::Instance(); }
    static VR::Models::AnatomyModel Snapshot() { return VR::Models::AnatomyModel::Of(*Anatomy().Model()); }
    /// By its English name, in the active database type unless another is given.
    static const Database::AnatomyItem& Record(std::string_view name, std::optional<Database::DatabaseType> type = {}) {
        for (const auto& [id, item] : Anatomy().GetItemsForDatabaseType(type.value_or(Anatomy().ActiveDatabaseType())))
            if (item.ReadableId == name) return item;
        throw std::out_of_range("There is no structure " + std::string(name));
    }
    /// Its part must be loaded.
    static Presenters::ItemView& Structure(std::string_view name) { return *Anatomy().GetItemView(Record(name)); }

private:
    void Load(const std::string& name, Engine::SceneBuilder build) {
        if (!world->HasScene(name)) world->RegisterScene(name, std::move(build));
        Await(world->LoadScene(name));
        // In a room it is the room that loads the model.
        RunUntil([] {
            return ApplicationController::NetworkingActive() ? Anatomy().Initialized() : Anatomy().ModelLoaded();
        });
    }

    int _scenesLoaded = 0;
};

} // namespace Testing
