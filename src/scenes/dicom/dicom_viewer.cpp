/*
 * Puts together what a scene needs to make, show, cut and share scan volumes. The builders of the
 * volume box, the volume's cube and the slice plane go as templates to the DICOM module provider,
 * beside the factory that joins the local and the room's module providers. The sharing node takes
 * references to both of those providers, so they are made first. The debug loader and the window
 * reach the volumes through the factory that AddDicomModules returns.
 */
#include "scenes/dicom/dicom_viewer.h"

#include "anatomy/grabbables/grabable_item_behaviour.h"
#include "anatomy/grabbables/throwable_reference_behaviour.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "dicom/modules/dicom_module_provider.h"
#include "dicom/rendering/cross_section_plane.h"
#include "dicom/scene/debug_dicom_loader.h"
#include "dicom/sharing/network_dicom_module_provider.h"
#include "dicom/sharing/network_dicom_scene_dispatcher.h"
#include "dicom/sharing/shared_scan_settings.h"
#include "engine/net/identity.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "foundation/objects/object_database.h"
#include "foundation/services/school_services.h"
#include "rooms/connection/network_request_handler.h"
#include "scenes/anatomy/slice_tool.h"
#include "scenes/theme.h"
#include "services/shared_data/shared_data_client.h"

using namespace Engine;

namespace Scenes {
namespace {

using namespace Dicom::Modules;
using namespace Dicom::Views;

const DicomVrInstanceSettings BorderColors{.defaultBorderColor = Color::Hex(0x66758a),
                                           .focusedBorderColor = Theme::Accent,
                                           .gazedBorderColor = Color::Hex(0xd8fff2)};

/// The twelve edges of the unit cube.
std::shared_ptr<Mesh> CubeEdges() {
    // In units of the cube's side: at the box's scale of 0.3 m a bar is 0.0021 m thick.
    constexpr float Thickness = 0.007f;
    MeshData edges;
    for (int along = 0; along < 3; ++along) {
        Vec3 size(Thickness);
        // A bar is 1.007 long, so it ends 0.5035 from its middle, level with the outer faces of
        // the bars it meets; at a length of 1 the corners would show notches.
        size[along] += 1;
        const auto bar = Primitives::Box(size);
        for (int corner = 0; corner < 4; ++corner) {
            // The middle stays 0 along the bar, and the two bits of `corner` choose the sides on
            // the other axes. With `along` 0 and `corner` 1, `first` is 1 and `second` 0, so the
            // bar lies at y = 0.5, z = -0.5.
            Vec3 middle(0);
            const int first = corner % 2, second = corner / 2;
            middle[(along + 1) % 3] = float(first) - 0.5f;
            middle[(along + 2) % 3] = float(second) - 0.5f;
            edges.Append(bar->Data(), glm::translate(Mat4(1), middle));
        }
    }
    return std::make_shared<Mesh>(std::move(edges));
}

/// In metres. A scan keeps it if its files do not say how large its pixels are.
constexpr float VolumeBoxSide = 0.3f;

void BuildVolumeBox(Node& root) {
    root.Add<VR::Views::ThrowableReferenceBehaviour>();
    auto& border = root.AddChild("Border")
                       .SetLocalScale(VolumeBoxSide)
                       .Add<MeshRenderer>(CubeEdges(), Material::Unlit(BorderColors.defaultBorderColor));
    // The root itself is not scaled here, only its border and volume children, so the collider
    // needs its size in metres.
    auto& collider = root.Add<BoxCollider>();
    collider.SetSize(Vec3(VolumeBoxSide));
    root.Add<DicomVrInstanceReferences>({.borderMeshRenderer = border,
                                         .boxCollider = collider,
                                         .volumeObjectParent = root.AddChild("Volume").SetLocalScale(VolumeBoxSide)});
}

// The material and the cube are made once and captured, so each volume built from the template
// hands the same two to its renderer. If the settings hold no Medium entry, the material's
// `_QualitySetting` is left as created.
Template VolumeContainer(const QualityModuleSettings& quality) {
    const auto material = Material::Create("Dicom/Volume");
    for (const auto& [mode, steps] : quality.desktopQualitySettings)
        if (mode == QualityMode::Medium) material->SetInt("_QualitySetting", steps);
    Service<Graphics>().Rehearse(VolumeRendering::VolumeRenderedObject::FirstLooks(*material));
    return [material, cube = Primitives::Box()](Node& node) {
        // Rows run from front to back, and slices from head to feet.
        node.SetLocalEulerAngles({180, 0, 0}).Add<MeshRenderer>(cube, material);
    };
}

/// It lies along the slices and cuts away the first ones. It is wider than the volume, so that its frame can be
/// reached.
void BuildSlicePlane(Node& plane) {
    // Dividing by the frame's own side makes it 1.45 wide in the parent's units; about a unit cube
    // that leaves 0.225 beyond each side.
    plane.SetLocalEulerAngles({90, 0, 0}).SetLocalScale(1.45f / SliceFrameSide);
    // Turned back by the same 90 degrees, so the cut starts with the orientation of the plane's
    // parent although the frame is turned.
    auto& cut = plane.AddChild("Cut").SetLocalEulerAngles({-90, 0, 0}).Add<VolumeRendering::CrossSectionPlane>();
    plane.Add<SlicePlaneReferences>({.grabableItemBehaviour = MakeSliceFrame(plane), .crossSectionPlane = cut});
}

/// The clients of the school's shared-data service, which the preferences name.
std::unique_ptr<Services::ISharedDataControllerClient> SchoolSharedData() {
    // Looked up at each call. AddRoomSharing stores this function without calling it, so a scene
    // with no school services can still be built, and the error comes when the clients are wanted.
    const auto school = Utils::SchoolServices::Configured();
    if (!school) throw Services::SharedDataError("No school services are set, so there is no shared-data service");
    const Services::MatchClient::Setup where = school->MatchClientSetup();
    return Services::SharedDataControllerClientFactory({.address = where.address, .authority = where.authority})
        .Create();
}

/// In a room it shares the volumes and how they are looked at; alone, it rests.
void AddRoomSharing(Node& node, ::Modules::ModuleProviderBehaviour& local, ::Modules::ModuleProviderBehaviour& room) {
    Node& sharing = node.AddChild("DICOM room");
    sharing.Add<Net::Identity>("DICOM room");
    auto& requests = sharing.Add<::Networking::NetworkRequestHandler>();
    auto& dispatcher = sharing.Add<DICOM::Networking::NetworkDicomSceneDispatcher>({.networkRequestHandler = requests});
    // A copy, so the fallback below does not reach the service's own settings; clients already set
    // there are kept.
    Dicom::Networking::SharedScanSettings settings = Service<Dicom::Networking::SharedScanSettings>();
    if (!settings.sharedDataClients) settings.sharedDataClients = SchoolSharedData;
    sharing.Add<Dicom::Networking::NetworkDicomModuleProvider>({
        .singlePlayerModuleProvider = local,
        .networkModuleProvider = room,
        .networkDicomSceneDispatcher = dispatcher,
        .networkRequestHandler = requests,
        .settings = settings,
    });
}

} // namespace

::Modules::NetworkModuleProviderFactory& AddDicomModules(Node& node, ObjectDatabase& objects) {
    auto& provider = node.Add<::Modules::ModuleProviderBehaviour>();
    auto& room = node.AddChild("DICOM room modules").Add<::Modules::ModuleProviderBehaviour>();
    auto& modules = node.Add<::Modules::NetworkModuleProviderFactory>(
        {.singlePlayerModuleProvider = provider, .networkModuleProvider = room});
    const QualityModuleSettings quality = ::Utilities::QualityModeSettingAsset().qualitySettings;
    node.Add<DicomModuleProvider>({
        .dicomVrInstanceFactorySettings = {.dicomVrInstanceTemplate = BuildVolumeBox,
                                           .volumeContainerTemplate = VolumeContainer(quality),
                                           .dicomVrInstanceSettings = BorderColors,
                                           .objectDatabase = objects},
        .slicePlaneFactorySettings = {.slicePlaneTemplate = BuildSlicePlane, .objectDatabase = objects},
        .moduleProviders = modules,
        .qualitySettings = quality,
    });
    AddRoomSharing(node, provider, room);
    return modules;
}

Node& AddDicomViewer(Scene& scene, ObjectDatabase& objects) {
    Node& node = scene.AddNode("DICOM viewer");
    auto& modules = AddDicomModules(node, objects);
    // Needs both a development world and the variable, which names the folder to load.
    if (const char* folder = std::getenv("OSMIRA_DEBUG_SCAN"); folder && World::Current().IsDevelopment())
        node.Add<Dicom::Utilities::DebugDicomLoader>({.path = folder, .networkModuleProviderFactory = modules});
    return AddDicomWindow(node, modules);
}

} // namespace Scenes
