#include "scenes/mobile/main_ar_scene.h"

#include "anatomy_data/current_content.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/devices/ar_session.h"
#include "engine/net/manager.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/layout_group.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/localization/mobile_localization_manager.h"
#include "foundation/services/device_type_identifier.h"
#include "foundation/settings/settings_manager.h"
#include "mobile/ar/ar_switcher.h"
#include "mobile/camera/camera_setup.h"
#include "mobile/input/input_handler.h"
#include "mobile/modules/mobile_module_provider.h"
#include "mobile/networking/network_mobile_module_provider.h"
#include "mobile_ui/tools/model_controls_binding.h"
#include "mobile_ui/ui/modal_panel.h"
#include "mobile_ui/ui_spawner_controller.h"
#include "scenes/anatomy/item_looks.h"
#include "scenes/mobile/app_rating.h"
#include "scenes/mobile/loading_cover.h"
#include "scenes/mobile/mobile_loading_overlay.h"
#include "scenes/mobile/mobile_ui_templates.h"
#include "scenes/network/network_node.h"
#include "scenes/theme.h"
#include "vr_ui/widgets/screen/ui_settings.h"
using namespace Engine;

namespace Scenes {
namespace {

constexpr Color Background = Color::Hex(0x1d232c);
/// The lighter backdrop that the settings can put behind the body.
constexpr Color Backdrop = Color::Hex(0xaeb8c4);
/// What the simulated device's camera sees: a quiet room, with a floor that augmented reality finds.
constexpr Color RoomAir = Color::Hex(0xc9ccd1), Floor = Color::Hex(0x9c8f80), Wall = Color::Hex(0xe4e1dc);

/// The camera of augmented reality, the room that stands behind the model in its picture, and the sheets on the
/// surfaces found in it.
Ref<Camera> AddArView(Scene& scene, std::vector<Ref<Node>>& arObjects, Ref<ArTrackedPlanes>& trackedPlanes) {
    Node& eye = scene.AddNode("AR Camera");
    auto& camera = eye.Add<Camera>({.fieldOfView = 60, .nearClip = 0.05f, .background = RoomAir, .skybox = false});
    eye.Add<ArCameraPose>();
    eye.AddChild("Light").Add<Light>();
    // As wide and deep as the floor that the device finds, so that every bit of floor in sight takes a tap.
    Node& room = scene.AddNode("Room");
    const float width = 2 * ArSession::RoomHalfWidth, depth = ArSession::BackWallZ - ArSession::FrontWallZ;
    room.AddChild("Floor")
        .SetLocalPosition({0, 0, ArSession::FrontWallZ + depth / 2})
        .Add<MeshRenderer>(Primitives::Floor({width, depth}), Material::Lit(Floor));
    room.AddChild("Wall")
        .SetLocalPosition({0, 1.5f, ArSession::FrontWallZ})
        .SetLocalEulerAngles({0, 180, 0})
        .Add<MeshRenderer>(Primitives::Quad({width, 3}), Material::Lit(Wall));
    Node& planes = scene.AddNode("AR planes");
    eye.SetActive(false);
    room.SetActive(false);
    planes.SetActive(false);
    arObjects = {eye, room, planes};
    trackedPlanes = planes.Add<ArTrackedPlanes>();
    return camera;
}

/// The body faces -z, and the orbiter stands before it at the start, far enough off for either screen to hold it from
/// head to feet between the header and the keys. Fingers orbit it about a target a little below the hips; on the
/// tablet, whose header and keys take more of its height, about the middle of the body, with a wider lens.
Ref<UI::CameraSetup> AddCamera(Scene& scene, const Ref<Modules::ModuleProviderBehaviour>& singlePlayer,
                               Ref<Node>& backdrop) {
    const float height = DeviceTypeIdentifier::IsDeviceATablet() ? 0.83f : 0.7f;
    Node& eye = scene.AddNode("Main Camera").SetLocalPosition({0, height, -3.4f});
    auto& camera = eye.Add<Camera>({.fieldOfView = 40, .nearClip = 0.05f, .background = Background, .skybox = false});
    eye.AddChild("Light").Add<Light>();
    // Far behind anything the camera comes to, and wider than either screen shows; it turns with the camera.
    backdrop = eye.AddChild("Backdrop").SetLocalPosition({0, 0, 200});
    backdrop->Add<MeshRenderer>(Primitives::Quad(Vec2(400)), Material::Unlit(Backdrop));
    backdrop->SetActive(false);
    Node& target = scene.AddNode("Orbit target").SetLocalPosition({0, height, 0});
    Node& pivot = scene.AddNode("Camera orbit").SetLocalPosition({0, height, 0});
    Node& rig = scene.AddNode("Camera rig");
    auto& orbit = rig.Add<Mobile::Gestures::PanOrbitCamera>(
        {.orbiter = eye, .target = target, .overControl = Mobile::IsPointerOverUiObject});
    return rig.Add<UI::CameraSetup>({.camera = camera,
                                     .phoneSettings = {.IsPhysical = true},
                                     .tabletSettings = {.FieldOfView = 42},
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

/// The interface's language, which the user chose last, and the texts in it.
Ref<UiSettings> AddLocalization(Scene& scene, const Ref<Node>& backdrop) {
    Node& node = scene.AddNode("Localization");
    auto& settings =
        node.Add<UiSettings>({.language = Mobile::Presenters::ModelControlsBinding::StoredLanguage().value_or(
                                  Localization::LocalizationLanguage::EN),
                              .bgImage = backdrop});
    node.Add<Mobile::Localization::LocalizationManager>(
        {.ui = OsmiraTranslations::Interface(),
         .content =
             Service<Database::CurrentContent>().ReadTranslations(OsmiraSettings::SettingsManager::EducationLevel()),
         .language = settings.Language()});
    return settings;
}

/// The room of phones and tablets, which stays in this scene while it opens, runs and ends, and the provider that
/// keeps its members' bodies in step.
void AddRoom(Scene& scene, const Ref<Modules::ModuleProviderBehaviour>& singlePlayer,
             const Ref<Modules::ModuleProviderBehaviour>& room) {
    Net::Settings& settings = EnsureNetworkManager().GetSettings();
    settings.roomScene.clear();
    settings.offlineScene.clear();
    settings.playerTemplate.clear();
    Node& node = scene.AddNode("Mobile room");
    node.Add<Net::Identity>("Mobile room");
    node.Add<Mobile::Networking::NetworkMobileModuleProvider>(
        {.singlePlayerModuleProvider = singlePlayer, .networkModuleProvider = room});
}

/// The one dialog of the phone's and tablet's screen, over the interface and under the loading screen.
void AddModalPanel(Scene& scene) {
    Node& root = scene.AddNode("Modal panel");
    root.Add<Ui::Canvas>({.screenSpace = true, .referenceHeight = 1100, .sortingOrder = 50});
    const auto key = [](Node& parent, const char* name, Color color, const Ui::Placement& placement) {
        Node& node = Ui::AddRect(parent, name, placement);
        auto& face = node.Add<Ui::Image>({.color = color, .radius = 16, .raycastTarget = true});
        return Ref<Ui::Button>(node.Add<Ui::Button>({.targetGraphic = face}));
    };
    // Dims what is behind it, and closes the dialog when tapped.
    const Ref<Ui::Button> background = key(root, "Background", Color::Hex(0x000000, 0.55f), Ui::Placement::Fill());
    // Narrower than a tall phone's screen, which is some 500 of these units wide.
    Node& dialog = Ui::AddRect(root, "Dialog", {.size = {468, 0}, .fitHeight = true});
    dialog.Add<Ui::Image>({.color = Theme::Panel, .radius = 28, .raycastTarget = true});
    dialog.Add<Ui::LinearLayout>({.vertical = true, .spacing = 16, .padding = Ui::Padding(28), .align = Align::Top});
    const auto text = [&](const char* name, float size, bool bold) {
        return Ref<Ui::Text>(
            Ui::AddRect(dialog, name)
                .Add<Ui::Text>({.style = {.size = size, .bold = bold, .align = Align::Center}, .color = Theme::Text}));
    };
    const Ref<Ui::Text> title = text("Title", 30, true), message = text("Text", 24, false);
    // Of no height while both its keys are hidden, as they are while another content brings its own.
    Node& keys = Ui::AddRect(dialog, "Keys", {.fitHeight = true});
    keys.Add<Ui::LinearLayout>({.spacing = 12});
    const auto button = [&](const char* name, Color color) {
        const Ref<Ui::Button> made = key(keys, name, color, {.size = {0, 64}, .flex = 1});
        return std::pair{made, Ref<Ui::Text>(Ui::AddRect(made->GetNode(), "Caption", Ui::Placement::Fill(6))
                                                 .Add<Ui::Text>({.style = {.size = 24, .align = Align::Center},
                                                                 .color = Theme::Text}))};
    };
    const auto [first, firstText] = button("Button 1", Theme::AccentDeep);
    const auto [second, secondText] = button("Button 2", Color::Hex(0x252e3c));
    root.Add<Mobile::UI::ModalPanel>({.text = message,
                                      .title = title,
                                      .button1 = first,
                                      .button2 = second,
                                      .backgroundCancelButton = background,
                                      .button1Text = firstText,
                                      .button2Text = secondText,
                                      .modalPanelObject = dialog});
    dialog.SetActive(false);
}

void AddModules(Scene& scene) {
    Node& modules = scene.AddNode("Modules");
    auto& singlePlayer = modules.Add<Modules::ModuleProviderBehaviour>();
    Ref<Node> backdrop;
    const Ref<UI::CameraSetup> camera = AddCamera(scene, singlePlayer, backdrop);
    const Ref<UiSettings> uiSettings = AddLocalization(scene, backdrop);
    auto& room = modules.Add<Modules::ModuleProviderBehaviour>();
    auto& factory = modules.Add<Modules::NetworkModuleProviderFactory>(
        {.singlePlayerModuleProvider = singlePlayer, .networkModuleProvider = room});

    // The body, and the animations that stand in for it, turn to face the start of the camera.
    Node& flatParent = scene.AddNode("Content 2D");
    Node& content = flatParent.AddChild("Content");
    Node& systems = content.AddChild("Systems").SetLocalEulerAngles({0, 180, 0});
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
         .animationModelParent = content.AddChild("Animation").SetLocalEulerAngles({0, 180, 0})});
    AddRoom(scene, singlePlayer, room);

    // Augmented reality: the body goes to a placement that stands on the floor, and stands or lies there.
    std::vector<Ref<Node>> arObjects;
    Ref<ArTrackedPlanes> trackedPlanes;
    const Ref<Camera> arCamera = AddArView(scene, arObjects, trackedPlanes);
    Node& arParent = scene.AddNode("AR content");
    Node& placement = arParent.AddChild("Placement");
    Node& standing = placement.AddChild("Standing");
    Node& lying = placement.AddChild("Lying").SetLocalEulerAngles({90, 0, 0}).SetLocalPosition({0, 0.12f, -0.9f});
    auto& horizontal =
        placement.Add<HorizontalPlacement>({.standingParent = standing, .lyingParent = lying, .content = content});
    Node& arPlacement = scene.AddNode("AR placement");
    auto& placeOnTap = arPlacement.Add<ARPlaceOnTap>({.arCamera = arCamera});
    auto& compatibility = arPlacement.Add<ARCompatibilityCheck>();

    // The notice of a device without augmented reality stands over the interface.
    Node& screen = scene.AddNode("AR notice canvas");
    screen.Add<Ui::Canvas>({.screenSpace = true, .referenceHeight = 720, .sortingOrder = 10});
    Node& notice = Ui::AddRect(
        screen, "AR notice",
        {.size = {-16, 40}, .position = {0, -100}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
    notice.Add<Ui::Image>({.color = Theme::Danger.WithAlpha(0.85f), .radius = 10});
    Ui::AddRect(notice, "Text", Ui::Placement::Fill(Ui::Padding(6)))
        .Add<Ui::Text>({.text = "No surface has been found on this device yet",
                        .style = {.size = 13, .align = Align::Center, .minSize = 9},
                        .color = Theme::Text});
    notice.SetActive(false);
    auto& switcher = scene.AddNode("AR switcher")
                         .Add<ARSwitcher>({.cameraSetup = camera,
                                           .arObjects = arObjects,
                                           .twoDObjects = {camera->Camera().GetNode()},
                                           .arCheckObject = notice,
                                           .twoDContentParent = flatParent,
                                           .arContentParent = arParent,
                                           .contentObject = content,
                                           .scaleObject = content,
                                           .horizontalPlacement = horizontal,
                                           .arPlaceOnTap = placeOnTap,
                                           .trackedPlanes = trackedPlanes,
                                           .arCompatibilityCheck = compatibility,
                                           .twoDOrbiterSettings = {.OrbiterTransform = camera->Camera().GetNode(),
                                                                   .OrbitTargetTransform = camera->OrbitTarget(),
                                                                   .YSpeed = 0.25f},
                                           .arOrbiterSettings = {.YSpeed = 0, .UsePanning = false, .UseScaling = false},
                                           .mainImageSource = camera->Camera(),
                                           .arImageSource = arCamera});

    // Structures stand on the default layer, and no camera stands further from them than a room is wide.
    auto& input = scene.AddNode("Input").Add<Mobile::InputHandler>(
        {.raycastControllerSettings = {.maxDistance = 20, .layerMask = Layer::Default},
         .moduleProviderFactory = factory,
         .cameraSetup = camera,
         .arSwitcher = switcher,
         .arCamera = arCamera,
         .arPlaceOnTap = placeOnTap});
    auto& spawner = scene.AddNode("Interface spawner")
                        .Add<Mobile::UISpawnerController>({.phoneUITemplate = BuildPhoneUi,
                                                           .tabletUITemplate = BuildTabletUi,
                                                           .cameraSetup = camera,
                                                           .moduleProvider = factory,
                                                           .arSwitcher = switcher,
                                                           .uiSettings = uiSettings,
                                                           .inputHandler = input});
    AddModalPanel(scene);
    AddMobileLoadingOverlay(scene);
    AddAppRatingRequest(scene);
    AddLoadingScreen(scene, spawner, factory);
}

} // namespace

void BuildMainArScene(Scene& scene) {
    AddModules(scene);
}

} // namespace Scenes
