/*
 * Keeps one table of environments and draws two things from it: a scene for each entry, and the
 * list of them handed to the menus. Both use the name that ToString gives the type, so a list
 * entry and its scene agree as long as both read this table. A scene is built under one root node,
 * which the references node then points to.
 */
#include "scenes/environments/environment_scenes.h"

#include "anatomy/ant_mode/environment_reference_provider.h"
#include "engine/physics/collider.h"
#include "scenes/environments/environments.h"

using namespace Engine;

namespace Scenes {
namespace {

struct Environment {
    Views::EnvironmentType type;
    void (*build)(Node& root);
    std::shared_ptr<Material> (*sky)();
    bool closesSky;
};

constexpr Environment Environments[] = {
    // The theatre's floor, walls and ceiling meet all round, and a head that goes into a wall sees the fade.
    {Views::EnvironmentType::Operation, BuildOperatingTheatre, OperatingTheatreSky, true},
    {Views::EnvironmentType::Andromeda, BuildStarPlatform, StarSky, false},
};

void BuildEnvironmentScene(Scene& scene, const Environment& environment) {
    Node& root = scene.AddNode("Environment");
    environment.build(root);

    // Between floor and ceiling, and clear of the furniture.
    Node& bounds = root.AddChild("Ant mode bounds").SetLayer(Layer::IgnoreRaycast).SetActive(false);
    // The box reaches from y = 0 to 4, just under the theatre's ceiling at 4.2, and 3 m to each
    // side of the origin.
    auto& trigger = bounds.Add<BoxCollider>({.center = {0, 2, 0}, .size = {6, 4, 6}, .trigger = true});
    scene.AddNode("Environment references")
        .Add<EnvironmentReferenceProvider>({.environment = root, .antModeCollider = trigger});
}

} // namespace

void RegisterEnvironmentScenes(World& world) {
    // The lambda may keep a reference, since the table has static storage and outlives this call.
    for (const Environment& environment : Environments)
        world.RegisterScene(ToString(environment.type),
                            [&environment](Scene& scene) { BuildEnvironmentScene(scene, environment); });
}

std::shared_ptr<const Utilities::SceneEnvironmentsAsset> SceneEnvironments() {
    auto asset = std::make_shared<Utilities::SceneEnvironmentsAsset>();
    for (const Environment& environment : Environments) {
        const std::string name = ToString(environment.type);
        asset->sceneFields.push_back({name, name, environment.sky(), environment.type, environment.closesSky});
    }
    return asset;
}

} // namespace Scenes
