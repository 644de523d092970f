#pragma once

#include "dicom/scene/dicom_scene_manager.h"

class ObjectDatabase;

namespace Dicom::Views {

struct DicomVrInstanceFactorySettings {
    /// Gives its node a `DicomVrInstanceReferences` and a `ThrowableReferenceBehaviour`. Its x, y and z run towards the
    /// left, the front and the head of an axial scan.
    Template dicomVrInstanceTemplate;
    /// See `VolumeObjectFactory::CreateObjectRaw`.
    Template volumeContainerTemplate;
    DicomVrInstanceSettings dicomVrInstanceSettings;
    Ref<ObjectDatabase> objectDatabase;
};

/// Stands a scan before the user at its true size, upright and facing +z, and enters it in the object database.
class DicomVrInstanceFactory final : public Object, public Dicom::Scene::IDicomInstanceFactory {
public:
    explicit DicomVrInstanceFactory(DicomVrInstanceFactorySettings settings) : _settings(std::move(settings)) {}

    Task<VolumeRef> Create(std::shared_ptr<Dicom::Scene::IDicom3dData> data, std::string instanceId, int objectId,
                           CancellationToken token) override;
    Task<> Destroy(VolumeRef dicomVrInstance, CancellationToken token) override;

private:
    Task<VolumeRef> Fill(Ref<Node> root, DicomVrInstance::Setup setup, int objectId);

    DicomVrInstanceFactorySettings _settings;
};

} // namespace Dicom::Views
