#include "scenes/mobile/main_ar_scene.h"

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "mobile/input/input_handler.h"
#include "mobile/modules/mobile_module_provider.h"
#include "scenes/anatomy/item_looks.h"
using namespace Engine;

namespace Scenes {
namespace {

constexpr Color Background = Color::Hex(0x1d232c);

/// Before the body, facing it, far enough off for a portrait screen to hold it from head to feet.
void AddCamera(Scene& scene) {
    Node& eye = scene.AddNode("Main Camera").SetLocalPosition({0, 0.9f, 2.3f}).SetLocalEulerAngles({0, 180, 0});
    eye.Add<Camera>({.fieldOfView = 60, .nearClip = 0.05f, .background = Background, .skybox = false});
    eye.AddChild("Light").Add<Light>();
}

void AddModules(Scene& scene) {
    Node& modules = scene.AddNode("Modules");
    auto& singlePlayer = modules.Add<Modules::ModuleProviderBehaviour>();
    modules.Add<Modules::NetworkModuleProviderFactory>({.singlePlayerModuleProvider = singlePlayer});

    Node& systems = scene.AddNode("Systems");
    Mobile::Modules::MobileInstanceProviderSettings settings{.anatomyInstanceConfig = AnatomyHighlightColors(),
                                                             .opaqueShader = &Shader::Find("Anatomy/Opaque")};
    for (const auto type :
         {Database::DatabaseType::Male, Database::DatabaseType::Female, Database::DatabaseType::Microanatomy})
        settings.databaseTypeSettings.push_back({systems.AddChild(Database::ToString(type)), type});
    modules.Add<Mobile::Modules::MobileModuleProvider>(
        {.settings = std::move(settings), .singlePlayerModuleProvider = singlePlayer});
    scene.AddNode("Input").Add<Mobile::InputHandler>({.singlePlayerModuleProvider = singlePlayer});
}

} // namespace

void BuildMainArScene(Scene& scene) {
    AddCamera(scene);
    AddModules(scene);
}

} // namespace Scenes
