#include "dicom/sharing/network_dicom_scene_manager.h"

#include "engine/core/log.h"
#include "engine/tasks/waits.h"
#include "services/shared_data/shared_data_client.h"

using namespace Engine;

namespace Dicom::Scene::Networking {
namespace {

/// Waits for a call that runs on a thread of its own, for as long as `token` allows: the call itself runs on.
template <class T>
Task<T> Within(Task<T> call, CancellationToken token) {
    co_await WaitUntil([&call] { return call.IsCompleted(); }, token);
    co_return co_await call;
}

/// The caller's token, and a time-out of the room's answer.
CancellationSource WithRoomTimeout(const CancellationToken& token) {
    CancellationSource source({token});
    source.CancelAfter(NetworkDicomSceneManager::RoomAnswerTimeout);
    return source;
}

} // namespace

NetworkDicomSceneManager::NetworkDicomSceneManager(std::shared_ptr<IDicomSceneManager> local,
                                                   std::shared_ptr<const IDicom3dDataSerializer> serializer,
                                                   std::shared_ptr<Services::ISharedDataControllerClient> sharedData,
                                                   std::string groupId, INetworkDicomSceneDispatcher& dispatcher,
                                                   std::shared_ptr<Modules::Networking::ArrivingViewChanges> changes)
    : _dicomSceneManager(std::move(local)),
      _dicom3dDataSerializer(std::move(serializer)),
      _sharedDataController(std::move(sharedData)),
      _groupId(std::move(groupId)),
      _networkDicomSceneDispatcher(dispatcher),
      _changes(std::move(changes)) {
    dispatcher.NetworkInstanceAdded()
        .Subscribe([this](const NetworkInstance& instance) { OnNetworkInstanceAdded(instance); })
        .AddTo(_subscriptions);
    dispatcher.NetworkInstanceRemoved()
        .Subscribe([this](const std::string& instanceId) { OnNetworkInstanceRemoved(instanceId); })
        .AddTo(_subscriptions);
}

void NetworkDicomSceneManager::Dispose() {
    _subscriptions.Dispose();
    _disposeCancellationTokenSource.Cancel();
}

Task<std::string> NetworkDicomSceneManager::CreateAndAddNewInstance(std::shared_ptr<IDicom3dData> data,
                                                                    Progress progress, CancellationToken token) {
    if (!data) throw std::invalid_argument("There is no volume to share");
    const std::string instanceId = co_await Upload(data, _groupId, std::move(progress), token);

    int objectId = 0;
    try {
        const CancellationSource answer = WithRoomTimeout(token);
        objectId = co_await _networkDicomSceneDispatcher.AddInstanceId(instanceId, answer.Token());
    } catch (const OperationCancelled&) {
        // The room may add it yet, and then every member, this one too, takes the block as another member's volume;
        // if it does not, the block lapses with the room's group.
        throw;
    } catch (...) {
        // The room does not know the block, so nobody will ever ask for it.
        DeleteBlock(instanceId);
        throw;
    }
    // The room tells everyone else; this member shows the volume from what it has, and since the room has it, whatever
    // becomes of the caller's wait.
    const CancellationToken shown = _disposeCancellationTokenSource.Token();
    co_await AddHere(std::move(data), instanceId, objectId, shown);
    // Someone removed it while it was being built here.
    if (!InRoom(instanceId)) co_await _dicomSceneManager->RemoveAndDestroyInstance(instanceId, shown);
    co_return instanceId;
}

Task<std::string> NetworkDicomSceneManager::Upload(std::shared_ptr<IDicom3dData> data, std::string groupId,
                                                   Progress progress, CancellationToken token) {
    const auto bytes = co_await RunOnWorker([serializer = _dicom3dDataSerializer, data] {
        return std::make_shared<const Bytes>(serializer->Serialize(*data));
    });

    // The upload reports from its own thread; the caller hears on the main thread.
    const auto percent = std::make_shared<std::atomic<int>>(-1);
    int told = -1;
    const auto tell = [&] {
        if (const int now = *percent; now != told && progress) progress(told = now);
    };
    Task<std::string> upload = _sharedDataController->AddNewDataAsync(
        std::move(groupId), bytes, [percent](int value) { *percent = value; }, token, LargestChunk);
    co_await WaitUntil(
        [&] {
            tell();
            return upload.IsCompleted();
        },
        token);
    std::string blockId = co_await upload;
    tell();
    if (blockId.empty()) throw std::runtime_error("The shared-data service gave the volume no id");
    co_return blockId;
}

Task<> NetworkDicomSceneManager::UploadAgain(std::string groupId, CancellationToken token) {
    for (const NetworkInstance& instance : _networkDicomSceneDispatcher.GetInstances()) {
        const VolumeRef volume = GetInstance(instance.instanceId);
        // One still on its way here is on its way to no one else either: it went with the group.
        if (!volume) continue;
        try {
            const std::string block = co_await Upload(volume->Dicom3dData(), groupId, {}, token);
            if (InRoom(instance.instanceId))
                _networkDicomSceneDispatcher.ServerMoveBlock(instance.instanceId, block);
            else
                DeleteBlock(block);
        } catch (const OperationCancelled&) {
            throw;
        } catch (const std::exception& error) {
            Log::Warning("The volume {} cannot be shared again: {}", instance.instanceId, error.what());
        }
    }
}

Task<> NetworkDicomSceneManager::CreateAndAddNewInstanceWithId(std::shared_ptr<IDicom3dData>, std::string, int,
                                                               CancellationToken) {
    throw std::logic_error("A room hands out the ids of its volumes");
}

Task<> NetworkDicomSceneManager::RemoveAndDestroyInstance(std::string instanceId, CancellationToken token) {
    if (!InRoom(instanceId))
        throw std::invalid_argument("IDicomInstance with id does not exist in network scene (instanceId)");
    // The table first: a refused or lost request then leaves the volume whole, and a joiner never meets a table entry
    // whose block has gone.
    const std::string block = _networkDicomSceneDispatcher.BlockOf(instanceId);
    try {
        const CancellationSource answer = WithRoomTimeout(token);
        co_await _networkDicomSceneDispatcher.RemoveInstance(instanceId, answer.Token());
    } catch (const OperationCancelled&) {
        // The room may remove it yet, and then its block goes as its word comes.
        _givenUpRemovals.insert_or_assign(instanceId, block);
        throw;
    }
    // Gone from the room, so gone here too, whatever becomes of the caller's wait.
    if (GetInstance(instanceId))
        co_await _dicomSceneManager->RemoveAndDestroyInstance(instanceId, _disposeCancellationTokenSource.Token());
    DeleteBlock(block);
}

Task<> NetworkDicomSceneManager::Load(CancellationToken token) {
    // The table may change meanwhile: what comes later arrives as a word of the room.
    std::vector<NetworkInstance> instances;
    for (const NetworkInstance& instance : _networkDicomSceneDispatcher.GetInstances())
        if (!GetInstance(instance.instanceId) && _arriving->insert(instance.instanceId).second)
            instances.push_back(instance);

    std::vector<Downloaded> downloaded;
    try {
        for (const NetworkInstance& instance : instances)
            downloaded.push_back({instance, co_await Rebuild(co_await Download(instance.instanceId, token))});
    } catch (...) {
        for (const NetworkInstance& instance : instances) _arriving->erase(instance.instanceId);
        throw;
    }
    // One after another, so that every member has them in the room's order, whichever would be ready first.
    for (std::size_t i = 0; i < downloaded.size(); ++i) {
        try {
            co_await Show(std::move(downloaded[i]), token);
        } catch (...) {
            for (std::size_t later = i + 1; later < downloaded.size(); ++later)
                _arriving->erase(downloaded[later].instance.instanceId);
            throw;
        }
    }
}

Task<std::shared_ptr<const Bytes>> NetworkDicomSceneManager::Download(std::string instanceId, CancellationToken token) {
    co_return co_await Within(_sharedDataController->GetData(_networkDicomSceneDispatcher.BlockOf(instanceId)), token);
}

Task<std::shared_ptr<IDicom3dData>> NetworkDicomSceneManager::Rebuild(std::shared_ptr<const Bytes> bytes) {
    co_return co_await RunOnWorker([serializer = _dicom3dDataSerializer, bytes = std::move(bytes)] {
        return std::make_shared<IDicom3dData>(serializer->Deserialize(*bytes));
    });
}

Task<> NetworkDicomSceneManager::Show(Downloaded volume, CancellationToken token) {
    const std::string id = volume.instance.instanceId;
    // Also when the frame ends with this manager.
    struct Arrived {
        std::shared_ptr<std::set<std::string>> arriving;
        std::string id;
        ~Arrived() { arriving->erase(id); }
    } arrived{_arriving, id};
    // Removed while it was on its way: it would come, and nobody could remove it.
    if (!InRoom(id) || GetInstance(id)) co_return;
    co_await AddHere(std::move(volume.data), id, volume.instance.objectId, token);
    if (!InRoom(id) && GetInstance(id)) co_await _dicomSceneManager->RemoveAndDestroyInstance(id, token);
}

Task<> NetworkDicomSceneManager::AddHere(std::shared_ptr<IDicom3dData> data, std::string instanceId, int objectId,
                                         CancellationToken token) {
    try {
        co_await _dicomSceneManager->CreateAndAddNewInstanceWithId(std::move(data), instanceId, objectId, token);
    } catch (...) {
        _changes->Forget(instanceId);
        throw;
    }
    for (const auto& change : _changes->Take(instanceId)) co_await change();
}

bool NetworkDicomSceneManager::InRoom(const std::string& instanceId) const {
    const auto instances = _networkDicomSceneDispatcher.GetInstances();
    return std::ranges::find(instances, instanceId, &NetworkInstance::instanceId) != instances.end();
}

Task<> NetworkDicomSceneManager::DeleteBlock(std::string blockId) {
    try {
        co_await _sharedDataController->DeleteData(blockId);
    } catch (const std::exception& error) {
        // The block lapses with the room's group.
        Log::Warning("The shared volume {} stays on the service until the room ends: {}", blockId, error.what());
    }
}

Task<> NetworkDicomSceneManager::OnNetworkInstanceAdded(NetworkInstance instance) {
    if (GetInstance(instance.instanceId) || !_arriving->insert(instance.instanceId).second) co_return;
    const CancellationToken token = _disposeCancellationTokenSource.Token();
    try {
        Downloaded volume{instance, nullptr};
        try {
            volume.data = co_await Rebuild(co_await Download(instance.instanceId, token));
        } catch (...) {
            _arriving->erase(instance.instanceId);
            throw;
        }
        co_await Show(std::move(volume), token);
    } catch (const OperationCancelled&) {
    } catch (const std::exception& error) {
        Log::Warning("The volume {} that another member shared cannot be shown: {}", instance.instanceId, error.what());
    }
}

Task<> NetworkDicomSceneManager::OnNetworkInstanceRemoved(std::string instanceId) {
    _changes->Forget(instanceId);
    if (const auto givenUp = _givenUpRemovals.find(instanceId); givenUp != _givenUpRemovals.end()) {
        DeleteBlock(givenUp->second);
        _givenUpRemovals.erase(givenUp);
    }
    try {
        if (GetInstance(instanceId))
            co_await _dicomSceneManager->RemoveAndDestroyInstance(instanceId, _disposeCancellationTokenSource.Token());
    } catch (const OperationCancelled&) {
    } catch (const std::exception& error) {
        Log::Warning("The volume {} that another member removed stays here: {}", instanceId, error.what());
    }
}

} // namespace Dicom::Scene::Networking
