#pragma once

#include "dicom/scene/dicom_scene_manager.h"

class ObjectDatabase;

namespace Dicom::Views {

struct DicomVrInstanceFactorySettings {
    /// Gives its node a `DicomVrInstanceReferences` and a `ThrowableReferenceBehaviour`. Its x, y and z run towards the
    /// left, the front and the head of an axial scan.
    Engine::Template dicomVrInstanceTemplate;
    /// See `VolumeObjectFactory::CreateObjectRaw`.
    Engine::Template volumeContainerTemplate;
    DicomVrInstanceSettings dicomVrInstanceSettings;
    Engine::Ref<ObjectDatabase> objectDatabase;
};

/// Stands a scan before the user at its true size, upright and facing +z, and enters it in the object database.
class DicomVrInstanceFactory final : public Engine::Object, public Dicom::Scene::IDicomInstanceFactory {
public:
    explicit DicomVrInstanceFactory(DicomVrInstanceFactorySettings settings) : _settings(std::move(settings)) {}

    Engine::Task<VolumeRef> Create(std::shared_ptr<Dicom::Scene::IDicom3dData> data, std::string instanceId,
                                   int objectId, Engine::CancellationToken token) override;
    Engine::Task<> Destroy(VolumeRef dicomVrInstance, Engine::CancellationToken token) override;

private:
    Engine::Task<VolumeRef> Fill(Engine::Ref<Engine::Node> root, DicomVrInstance::Setup setup, int objectId);

    DicomVrInstanceFactorySettings _settings;
};

} // namespace Dicom::Views
