#include "dicom/scene/dicom_vr_instance_factory.h"

#include "anatomy/grabbables/throwable_reference_behaviour.h"
#include "dicom/rendering/volume_object_factory.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/objects/object_database.h"

namespace Dicom::Views {
namespace {

using Tarvik::Dicom::Reader::Model::Series::Orientation;

const Vec3 StartPosition{0, 1, 0.5f};

/// The patient's axis that a direction is closest to.
Vec3 NearestAxis(Vec3 direction) {
    const Vec3 size = glm::abs(direction);
    const int axis = size.x >= std::max(size.y, size.z) ? 0 : size.y >= size.z ? 1 : 2;
    Vec3 nearest(0);
    nearest[axis] = glm::sign(direction[axis]);
    return nearest;
}

/// Quarter turns only, so that the box of a slightly oblique scan still stands straight.
Quat Upright(const Orientation& orientation) {
    const Vec3 alongRow = NearestAxis(orientation.alongRow);
    const Vec3 downColumn = NearestAxis(orientation.downColumn * (1.f - glm::abs(alongRow)));
    const auto inWorld = [](Vec3 patient) { return Vec3(-patient.x, patient.z, -patient.y); };
    return LookRotation(inWorld(glm::cross(alongRow, downColumn)), inWorld(-downColumn));
}

void Resize(const DicomVrInstanceReferences::Setup& parts, Vec3 millimetres) {
    if (glm::any(glm::equal(millimetres, Vec3(0)))) return;
    const Vec3 size = millimetres / 1000.f;
    parts.borderMeshRenderer->GetNode().SetLocalScale(size);
    parts.boxCollider->SetSize(size);
    parts.volumeObjectParent->SetLocalScale(size);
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
    const auto dataset = std::make_shared<VolumeRendering::VolumeDataset>(setup.dicom3dData);
    setup.settings = _settings.dicomVrInstanceSettings;
    setup.references = root->Get<DicomVrInstanceReferences>();
    setup.volumeRenderedObject = co_await VolumeRendering::VolumeObjectFactory::CreateObjectRaw(
        dataset, _settings.volumeContainerTemplate, setup.references->Parts().volumeObjectParent);
    Resize(setup.references->Parts(), dataset->Extent());
    root->SetPose({StartPosition, Upright(setup.dicom3dData->orientation)});

    auto& instance = root->AddChild("Instance").Add<DicomVrInstance>(std::move(setup));
    instance.SetId(objectId);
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
