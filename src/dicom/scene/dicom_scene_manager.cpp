/*
 * Keeps the list of volumes in the scene and leaves making and destroying them to the factory. A
 * volume is listed only once it has been created and its id found to be free. It leaves the list
 * on removal or when its node dies, whichever comes first; erasing it a second time does nothing.
 */
#include "dicom/scene/dicom_scene_manager.h"

using namespace Engine;

namespace Dicom::Scene {

Task<std::string> DicomSceneManager::CreateAndAddNewInstance(std::shared_ptr<IDicom3dData> data, Progress progress,
                                                             CancellationToken token) {
    if (progress) progress(0);
    const std::string instanceId = _dicomInstanceIdFactory->Create();
    // The counter moves on before the first wait, so overlapping calls get different object ids.
    co_await CreateAndAddNewInstanceWithId(std::move(data), instanceId, _currentObjectId++, token);
    if (progress) progress(100);
    co_return instanceId;
}

Task<> DicomSceneManager::CreateAndAddNewInstanceWithId(std::shared_ptr<IDicom3dData> data, std::string instanceId,
                                                        int objectId, CancellationToken token) {
    const VolumeRef instance = co_await _dicomInstanceFactory->Create(std::move(data), instanceId, objectId, token);
    // Asked only now, since the same id may have come in meanwhile.
    if (GetInstance(instanceId)) {
        // The new volume is not listed yet, so it has to be destroyed here or it would stay in the
        // scene.
        co_await _dicomInstanceFactory->Destroy(instance, token);
        throw std::invalid_argument(fmt::format("A volume with id {} already exists in scene", instanceId));
    }
    _instances.push_back(instance);
    // It may also die with whatever it hangs under.
    EndWithThis(instance->DestroyAsObservable().Subscribe([this, instance] { std::erase(_instances, instance); }));
}

Task<> DicomSceneManager::RemoveAndDestroyInstance(std::string instanceId, CancellationToken token) {
    const VolumeRef instance = GetInstance(instanceId);
    if (!instance) throw std::invalid_argument(fmt::format("T with id {} does not exist in scene", instanceId));
    // Erased before the wait, so a second removal meanwhile finds nothing and throws instead of
    // destroying it twice.
    std::erase(_instances, instance);
    co_await _dicomInstanceFactory->Destroy(instance, token);
}

// Gives null for an unknown id, which both callers test for.
VolumeRef DicomSceneManager::GetInstance(const std::string& instanceId) const {
    const auto found = std::ranges::find(_instances, instanceId, [](const VolumeRef& at) { return at->InstanceId(); });
    return found == _instances.end() ? nullptr : *found;
}

} // namespace Dicom::Scene
