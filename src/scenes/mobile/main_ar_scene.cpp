#include "scenes/mobile/main_ar_scene.h"

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "mobile/input/input_handler.h"
#include "mobile/modules/mobile_module_provider.h"
#include "scenes/anatomy/item_looks.h"
#include "scenes/mobile/main_ar_screen.h"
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

/// The looks that structures change into on the phone.
Mobile::Views::MobileVisualSettings MobileLooks() {
    return {.transparentShader = &Shader::Find("Mobile/Transparent"),
            .shieldShader = &Shader::Find("Mobile/Shield"),
            .highlightShader = &Shader::Find("Mobile/Highlight"),
            .transparentHighlightShader = &Shader::Find("Mobile/Transparent Highlight"),
            .highlight = {.color = Color::Hex(0xfff2c2), .power = 2.5f, .scale = 1, .bias = 0.05f, .intensity = 0.7f}};
}

void AddModules(Scene& scene) {
    Node& modules = scene.AddNode("Modules");
    auto& singlePlayer = modules.Add<Modules::ModuleProviderBehaviour>();
    // No room reaches the phone yet, so its provider is the single player's.
    auto& factory = modules.Add<Modules::NetworkModuleProviderFactory>(
        {.singlePlayerModuleProvider = singlePlayer, .networkModuleProvider = singlePlayer});

    Node& systems = scene.AddNode("Systems");
    Mobile::Modules::MobileInstanceProviderSettings settings{.anatomyInstanceConfig = AnatomyHighlightColors(),
                                                             .opaqueShader = &Shader::Find("Mobile/Opaque"),
                                                             .visualSettings = MobileLooks()};
    for (const auto type :
         {Database::DatabaseType::Male, Database::DatabaseType::Female, Database::DatabaseType::Microanatomy})
        settings.databaseTypeSettings.push_back({systems.AddChild(Database::ToString(type)), type});
    modules.Add<Mobile::Modules::MobileModuleProvider>(
        {.settings = std::move(settings), .singlePlayerModuleProvider = singlePlayer, .systemsContainer = systems});
    auto& input = scene.AddNode("Input").Add<Mobile::InputHandler>({.moduleProviderFactory = factory});
    scene.AddNode("Screen").Add<MainArScreen>({.moduleProviderFactory = factory, .inputHandler = input});
}

} // namespace

void BuildMainArScene(Scene& scene) {
    AddCamera(scene);
    AddModules(scene);
}

} // namespace Scenes
