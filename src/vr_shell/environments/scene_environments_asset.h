#pragma once

#include "engine/scene/scene.h"
#include "engine/tasks/task.h"

namespace Engine {
class Material;
}

namespace Views {

/// The numbers are stored in the preferences, and sent to rooms.
enum class EnvironmentType { None, Operation, Andromeda };
inline constexpr int EnvironmentTypeCount = 3;

/// "None", "Operation" or "Andromeda"; the number for anything else.
std::string ToString(EnvironmentType type);
/// The user's choice, which is the operating theatre until they have made one.
EnvironmentType StoredEnvironmentType();
void StoreEnvironmentType(EnvironmentType type);

/// A scene that can be loaded, and for an environment the sky that goes with it.
struct SceneField {
    std::string name;
    std::string scenePath; ///< As registered with the world.
    std::shared_ptr<Engine::Material> skybox;
    EnvironmentType enviromentType = EnvironmentType::None;
    /// Its room closes the sky off from every place the user can look from, so the sky is not drawn while it stands.
    bool closesSky = false;
};

} // namespace Views

namespace Utilities {

/// The environments: scenes that are loaded beside the start scene or the main scene. No path occurs twice.
struct SceneEnvironmentsAsset {
    std::vector<Views::SceneField> sceneFields;
};

namespace SceneEnvironmentAssetExtensions {

/// Sets the skybox once the scene is there. Nothing is loaded, or returned, for a type without a scene.
std::optional<Engine::Task<>> LoadSceneAdditive(const SceneEnvironmentsAsset& asset, Views::EnvironmentType type);
/// Also one whose load has only been asked for.
void UnloadAdditiveScenes(const SceneEnvironmentsAsset& asset);
/// The first loaded environment. May be empty.
Engine::Ref<Engine::Scene> GetCurrentActiveAdditiveScene(const SceneEnvironmentsAsset& asset);
Views::EnvironmentType GetActiveEnviromentType(const SceneEnvironmentsAsset& asset);

} // namespace SceneEnvironmentAssetExtensions
} // namespace Utilities
