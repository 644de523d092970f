/*
 * Keeps the chosen environment in the preferences, and loads, finds and unloads the environment
 * scenes that an asset lists. Loading one also sets the skybox that the whole application shares.
 * Which environment is active is not recorded here but worked out on each call, by matching the
 * world's loaded scenes against the asset.
 */
#include "vr_shell/environments/scene_environments_asset.h"

#include "engine/render/graphics.h"
#include "engine/scene/world.h"

using namespace Engine;

namespace Views {
namespace {
constexpr const char* EnvironmentKey = "enviromentType";
}

std::string ToString(EnvironmentType type) {
    switch (type) {
    case EnvironmentType::None: return "None";
    case EnvironmentType::Operation: return "Operation";
    case EnvironmentType::Andromeda: return "Andromeda";
    }
    // Reached by a value without an enumerator, so a 7 cast to the type gives "7".
    return std::to_string(int(type));
}

EnvironmentType StoredEnvironmentType() {
    const int stored = Prefs().GetInt(EnvironmentKey, int(EnvironmentType::Operation));
    // A stored -1 or 3 lies outside the enumerators and becomes None, whereas a missing key has
    // already given Operation.
    return stored >= 0 && stored < EnvironmentTypeCount ? EnvironmentType(stored) : EnvironmentType::None;
}

void StoreEnvironmentType(EnvironmentType type) {
    Prefs().SetInt(EnvironmentKey, int(type));
    Prefs().Save();
}

} // namespace Views

namespace Utilities::SceneEnvironmentAssetExtensions {
namespace {

using Views::SceneField;

// The field is taken by value because the coroutine still reads it after the wait, when a
// reference into the caller's asset might no longer hold.
Task<> Load(SceneField field) {
    co_await World::Current().LoadScene(field.scenePath, LoadMode::Additive);
    Service<Graphics>().SetSkybox(field.closesSky ? nullptr : field.skybox);
}

// The order of the world's scenes decides, not that of the asset. The result points into the
// asset's own vector, so it holds only while that vector is unchanged.
const SceneField* FirstLoaded(const SceneEnvironmentsAsset& asset) {
    for (const Ref<Scene>& scene : World::Current().LoadedScenes()) {
        const auto field = std::ranges::find(asset.sceneFields, scene->Name(), &SceneField::scenePath);
        if (field != asset.sceneFields.end()) return &*field;
    }
    return nullptr;
}

} // namespace

std::optional<Task<>> LoadSceneAdditive(const SceneEnvironmentsAsset& asset, Views::EnvironmentType type) {
    // If several fields share a type, the first one is loaded.
    const auto field = std::ranges::find(asset.sceneFields, type, &SceneField::enviromentType);
    if (field == asset.sceneFields.end()) return std::nullopt;
    return Load(*field);
}

// The sky is put back before the unloading, since FirstLoaded can find the closed room only while
// it is loaded.
void UnloadAdditiveScenes(const SceneEnvironmentsAsset& asset) {
    // Without its walls, the sky that goes with a closed room shows again.
    if (const SceneField* field = FirstLoaded(asset); field && field->closesSky)
        Service<Graphics>().SetSkybox(field->skybox);
    for (const SceneField& field : asset.sceneFields) World::Current().UnloadScene(field.scenePath);
}

Ref<Scene> GetCurrentActiveAdditiveScene(const SceneEnvironmentsAsset& asset) {
    const SceneField* field = FirstLoaded(asset);
    return field ? World::Current().FindScene(field->scenePath) : nullptr;
}

Views::EnvironmentType GetActiveEnviromentType(const SceneEnvironmentsAsset& asset) {
    const SceneField* field = FirstLoaded(asset);
    // None can mean that no environment is loaded, or that the loaded one's field has that type.
    return field ? field->enviromentType : Views::EnvironmentType::None;
}

} // namespace Utilities::SceneEnvironmentAssetExtensions
