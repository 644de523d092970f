#pragma once

#include "anatomy_data/modules/module_provider.h"
#include "dicom/scene/dicom_vr_instance.h"
#include "dicom/volume/dicom_instance_id_factory.h"

namespace Dicom::Scene {

/// Builds the volume objects of a scene, and destroys them.
class IDicomInstanceFactory {
public:
    virtual ~IDicomInstanceFactory() = default;
    /// A failure leaves nothing in the scene.
    virtual Engine::Task<VolumeRef> Create(std::shared_ptr<IDicom3dData> data, std::string instanceId, int objectId,
                                           Engine::CancellationToken token) = 0;
    virtual Engine::Task<> Destroy(VolumeRef instance, Engine::CancellationToken token) = 0;
};

/// The volume objects of a scene, by their instance ids. A room's form also shares them with the other members.
class IDicomSceneManager : public virtual ::Modules::IModule {
public:
    /// Told percentages, on the main thread. May be empty.
    using Progress = std::function<void(int)>;

    /// Gives the new instance id.
    virtual Engine::Task<std::string> CreateAndAddNewInstance(std::shared_ptr<IDicom3dData> data,
                                                              Progress progress = {},
                                                              Engine::CancellationToken token = {}) = 0;
    /// For a room, which hands out the ids.
    virtual Engine::Task<> CreateAndAddNewInstanceWithId(std::shared_ptr<IDicom3dData> data, std::string instanceId,
                                                         int objectId, Engine::CancellationToken token = {}) = 0;
    virtual Engine::Task<> RemoveAndDestroyInstance(std::string instanceId, Engine::CancellationToken token = {}) = 0;
    /// Oldest first.
    virtual const std::vector<VolumeRef>& GetAllInstances() const = 0;
    /// Empty for an unknown id.
    virtual VolumeRef GetInstance(const std::string& instanceId) const = 0;
};

/// This user's own volumes. The module provider owns it.
class DicomSceneManager final : public Engine::Object, public IDicomSceneManager {
public:
    using Interfaces = ::Modules::InterfaceList<IDicomSceneManager>;
    DicomSceneManager(std::unique_ptr<IDicomInstanceFactory> factory, std::unique_ptr<IDicomInstanceIdFactory> ids)
        : _dicomInstanceFactory(std::move(factory)), _dicomInstanceIdFactory(std::move(ids)) {}

    Engine::Task<std::string> CreateAndAddNewInstance(std::shared_ptr<IDicom3dData> data, Progress progress,
                                                      Engine::CancellationToken token) override;
    Engine::Task<> CreateAndAddNewInstanceWithId(std::shared_ptr<IDicom3dData> data, std::string instanceId,
                                                 int objectId, Engine::CancellationToken token) override;
    Engine::Task<> RemoveAndDestroyInstance(std::string instanceId, Engine::CancellationToken token) override;
    const std::vector<VolumeRef>& GetAllInstances() const override { return _instances; }
    VolumeRef GetInstance(const std::string& instanceId) const override;

private:
    std::unique_ptr<IDicomInstanceFactory> _dicomInstanceFactory;
    std::unique_ptr<IDicomInstanceIdFactory> _dicomInstanceIdFactory;
    std::vector<VolumeRef> _instances;
    int _currentObjectId = 10000;
};

} // namespace Dicom::Scene
