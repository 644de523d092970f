#include "dicom/scene/dicom_vr_instance_factory.h"

#include "anatomy/grabbables/throwable_reference_behaviour.h"
#include "anatomy/presentation/info_buble_handler.h"
#include "anatomy/presentation/viewer.h"
#include "dicom/rendering/volume_object_factory.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/tasks/waits.h"
#include "foundation/objects/object_database.h"
#include "vr_input/xr/xr_handler.h"

#include <glm/gtx/component_wise.hpp>

using namespace Engine;
using namespace std::chrono_literals;

namespace Dicom::Views {
namespace {

using Tarvik::Dicom::Reader::Model::Series::Orientation;

const Vec3 StartPosition{0, 1, 0.5f};

/// The turn that sets the slices as they lay in the patient, whatever the gantry or the plane of the slices did, so
/// that the head is up. Where they lie along the patient's axes, it is made of quarter turns.
Quat Upright(const Orientation& orientation) {
    const auto inWorld = [](Vec3 patient) { return Vec3(-patient.x, patient.z, -patient.y); };
    return LookRotation(inWorld(orientation.Normal()), inWorld(-orientation.downColumn));
}

/// The millimetres that the box is shown at: those of the scan, or where its files give no size, the template's.
Vec3 Resize(const DicomVrInstanceReferences::Setup& parts, Vec3 millimetres) {
    if (glm::any(glm::lessThanEqual(millimetres, Vec3(0)))) return parts.volumeObjectParent->LocalScale() * 1000.f;
    const Vec3 size = millimetres / 1000.f;
    parts.borderMeshRenderer->GetNode().SetLocalScale(size);
    parts.boxCollider->SetSize(size);
    parts.volumeObjectParent->SetLocalScale(size);
    return millimetres;
}

/// The volume at a size the graphics device holds: a larger texture would stay black.
Task<std::shared_ptr<Dicom::Scene::IDicom3dData>> Fitted(std::shared_ptr<Dicom::Scene::IDicom3dData> data) {
    const int largest = Service<Graphics>().LargestVolumeSide();
    auto fitted = co_await RunOnWorker(
        [data, largest] { return Dicom::Scene::Dicom3dDataExtensions::HalveToFit(*data, largest); });
    if (!fitted) co_return data;
    Log::Warning("A scan of {} x {} x {} is shown at {} x {} x {}, as the graphics device holds {} a side",
                 data->columns, data->rows, data->count, fitted->columns, fitted->rows, fitted->count, largest);
    InfoBubleHandler::Instance()->DisplayModalInfoBubble("Dicom_Reduced", 6s);
    co_return std::make_shared<Dicom::Scene::IDicom3dData>(std::move(*fitted));
}

/// In a headset the volume waits in the room where the user can step up to it. At a desk the view is a window, so it
/// comes to where it fills some 40% of the window's height, facing the camera: left of the middle, and in the middle of
/// what the docked panels and the open menu leave of the window, if that is further left, but always within it, so that
/// they hide none of it; and beyond the info bubble, which it would otherwise hide.
Pose PlaceOf(Vec3 extent, Quat upright) {
    const auto xr = XrHandlers::XrHandler::Instance();
    const auto camera = Camera::Main();
    if ((xr && xr->ActivePlatform() != XrHandlers::SupportedXrDevices::None) || !camera)
        return {StartPosition, upright};
    const Pose eye = camera->GetNode().GetPose();
    const float halfHeight = std::tan(glm::radians(camera->FieldOfView()) / 2);
    const Vec2 pixels = glm::max(Vec2(camera->PixelSize()), Vec2(1));
    // Across the window, for each metre ahead.
    const Rect free = Viewer::Uncovered(*camera);
    // Kept well inside what is free, which at a desk the open menu may leave only right of the middle.
    const float leftOfMiddle = std::min(-0.125f * pixels.x, free.Center().x - pixels.x / 2);
    const float inFree = glm::clamp(leftOfMiddle, free.min.x + free.Width() / 4 - pixels.x / 2,
                                    free.max.x - free.Width() / 4 - pixels.x / 2);
    const float across = 2 * inFree / pixels.y * halfHeight;
    const float room = std::min(free.Width(), pixels.x / 2) / pixels.y * halfHeight;
    const float side = glm::compMax(extent) / 1000.f;
    const float distance = std::max({0.9f, side / (0.8f * halfHeight), side / 2 / (0.9f * room)});
    Vec3 ahead = eye.rotation * Vec3(0, 0, 1);
    ahead = glm::length(Vec2(ahead.x, ahead.z)) > 0.1f ? ahead : Vec3(0, 0, 1);
    const Vec3 aside = eye.rotation * Vec3(1, 0, 0) * (across * distance);
    const float yaw = glm::degrees(std::atan2(ahead.x, ahead.z));
    return {eye.position + ahead * distance + aside, Euler(0, yaw + 180, 0) * upright};
}

} // namespace

Task<VolumeRef> DicomVrInstanceFactory::Create(std::shared_ptr<Dicom::Scene::IDicom3dData> data, std::string instanceId,
                                               int objectId, CancellationToken) {
    const Ref<Node> root = Instantiate(fmt::format("Scan {}", objectId), _settings.dicomVrInstanceTemplate);
    root->SetActive(false);
    try {
        co_return co_await Fill(root, {.instanceId = std::move(instanceId), .dicom3dData = std::move(data)}, objectId);
    } catch (...) {
        if (root) root->Destroy();
        throw;
    }
}

Task<VolumeRef> DicomVrInstanceFactory::Fill(Ref<Node> root, DicomVrInstance::Setup setup, int objectId) {
    const auto dataset = std::make_shared<VolumeRendering::VolumeDataset>(co_await Fitted(setup.dicom3dData));
    setup.settings = _settings.dicomVrInstanceSettings;
    setup.references = root->Get<DicomVrInstanceReferences>();
    setup.volumeRenderedObject = co_await VolumeRendering::VolumeObjectFactory::CreateObjectRaw(
        dataset, _settings.volumeContainerTemplate, setup.references->Parts().volumeObjectParent);
    const Vec3 shown = Resize(setup.references->Parts(), dataset->Extent());
    // The shader marches through the box in its millimetres.
    setup.volumeRenderedObject->GetMaterial().SetVector("_Extent", Vec4(shown, 0));
    root->SetPose(PlaceOf(shown, Upright(setup.dicom3dData->orientation)));

    auto& instance = root->AddChild("Instance").Add<DicomVrInstance>(std::move(setup));
    instance.SetId(objectId);
    // Its size as it is made bounds what two hands make of it. Taken later, it would be the size that a room's
    // snapshot gives a joiner, and each member that joined would let two hands enlarge it a hundredfold again.
    instance.ReSetOriginalTransform();
    // In a room, carrying it moves it for everyone.
    instance.SetSynced(true);
    const auto handle = root->Get<VR::Views::ThrowableReferenceBehaviour>();
    handle->Initialize(instance, instance, instance);
    _settings.objectDatabase->Add(instance.Id(), handle);
    root->SetActive(true);
    co_return instance;
}

Task<> DicomVrInstanceFactory::Destroy(VolumeRef dicomVrInstance, CancellationToken) {
    if (!dicomVrInstance) throw std::invalid_argument("Type of dicomVrInstance must be DicomVrInstance");
    _settings.objectDatabase->Remove(dicomVrInstance->Id());
    dicomVrInstance->Transform().Destroy();
    co_return;
}

} // namespace Dicom::Views
