#include "scenes/mobile/main_ar_scene.h"

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "mobile/camera/camera_setup.h"
#include "mobile/input/input_handler.h"
#include "mobile/modules/mobile_module_provider.h"
#include "scenes/anatomy/item_looks.h"
#include "scenes/mobile/main_ar_screen.h"
using namespace Engine;

namespace Scenes {
namespace {

constexpr Color Background = Color::Hex(0x1d232c);

/// The body faces -z, and the orbiter stands before it at the start, far enough off for either screen to hold it from
/// head to feet above the keys. Fingers orbit it about a target a little below the hips.
Ref<UI::CameraSetup> AddCamera(Scene& scene, const Ref<Modules::ModuleProviderBehaviour>& singlePlayer) {
    Node& eye = scene.AddNode("Main Camera").SetLocalPosition({0, 0.7f, -3.4f});
    auto& camera = eye.Add<Camera>({.fieldOfView = 40, .nearClip = 0.05f, .background = Background, .skybox = false});
    eye.AddChild("Light").Add<Light>();
    Node& target = scene.AddNode("Orbit target").SetLocalPosition({0, 0.7f, 0});
    Node& pivot = scene.AddNode("Camera orbit").SetLocalPosition({0, 0.7f, 0});
    Node& rig = scene.AddNode("Camera rig");
    auto& orbit = rig.Add<Mobile::Gestures::PanOrbitCamera>(
        {.orbiter = eye, .target = target, .overControl = Mobile::IsPointerOverUiObject});
    return rig.Add<UI::CameraSetup>({.camera = camera,
                                     .phoneSettings = {.IsPhysical = true},
                                     .tabletSettings = {.FieldOfView = 40},
                                     .touchOrbitComponent = orbit,
                                     .cameraOrbit = pivot,
                                     .singlePlayerModuleProvider = singlePlayer});
}

/// The looks that structures change into on the phone.
Mobile::Views::MobileVisualSettings MobileLooks() {
    return {.transparentShader = &Shader::Find("Mobile/Transparent"),
            .shieldShader = &Shader::Find("Mobile/Shield"),
            .highlightShader = &Shader::Find("Mobile/Highlight"),
            .transparentHighlightShader = &Shader::Find("Mobile/Transparent Highlight"),
            .highlight = {.color = Color::Hex(0xffc233), .power = 2, .scale = 1, .bias = 0.1f, .intensity = 0.85f}};
}

void AddModules(Scene& scene) {
    Node& modules = scene.AddNode("Modules");
    auto& singlePlayer = modules.Add<Modules::ModuleProviderBehaviour>();
    const Ref<UI::CameraSetup> camera = AddCamera(scene, singlePlayer);
    // No room reaches the phone yet, so its provider is the single player's.
    auto& factory = modules.Add<Modules::NetworkModuleProviderFactory>(
        {.singlePlayerModuleProvider = singlePlayer, .networkModuleProvider = singlePlayer});

    Node& systems = scene.AddNode("Systems").SetLocalEulerAngles({0, 180, 0});
    Mobile::Modules::MobileInstanceProviderSettings settings{.anatomyInstanceConfig = AnatomyHighlightColors(),
                                                             .opaqueShader = &Shader::Find("Mobile/Opaque"),
                                                             .visualSettings = MobileLooks()};
    for (const auto type :
         {Database::DatabaseType::Male, Database::DatabaseType::Female, Database::DatabaseType::Microanatomy})
        settings.databaseTypeSettings.push_back({systems.AddChild(Database::ToString(type)), type});
    modules.Add<Mobile::Modules::MobileModuleProvider>(
        {.settings = std::move(settings),
         .singlePlayerModuleProvider = singlePlayer,
         .systemsContainer = systems,
         .animationModelParent = scene.AddNode("Animation").SetLocalEulerAngles({0, 180, 0})});
    auto& input =
        scene.AddNode("Input").Add<Mobile::InputHandler>({.moduleProviderFactory = factory, .cameraSetup = camera});
    scene.AddNode("Screen").Add<MainArScreen>({.moduleProviderFactory = factory, .inputHandler = input});
}

} // namespace

void BuildMainArScene(Scene& scene) {
    AddModules(scene);
}

} // namespace Scenes
