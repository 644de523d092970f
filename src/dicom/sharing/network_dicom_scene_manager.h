#pragma once

#include "dicom/modules/arriving_view_changes.h"
#include "dicom/scene/dicom_scene_manager.h"
#include "dicom/sharing/dicom_room_dispatchers.h"
#include "dicom/volume/dicom_3d_data_serializer.h"

#include <map>
#include <set>

namespace Services {
class ISharedDataControllerClient;
}

namespace Dicom::Scene::Networking {

/// The scene manager of a room. A volume imported here goes up to the shared-data service and into the room's table
/// before it is shown here, from the data in hand; every other member downloads it and shows it under the same ids. A
/// removal leaves the table first, so that nobody who joins later asks for a block that has gone. The room's module
/// provider makes one for each member, and disposes it.
class NetworkDicomSceneManager final : public Engine::Object, public IDicomSceneManager {
public:
    using Interfaces = ::Modules::InterfaceList<IDicomSceneManager>;
    /// In a chunk of an upload: what the service takes in one piece.
    static constexpr int LargestChunk = 9'000'000;
    /// For the room's answer to a registration or a removal, when the caller gives no shorter time.
    static constexpr Engine::Seconds RoomAnswerTimeout{10};

    NetworkDicomSceneManager(std::shared_ptr<IDicomSceneManager> local,
                             std::shared_ptr<const IDicom3dDataSerializer> serializer,
                             std::shared_ptr<Services::ISharedDataControllerClient> sharedData, std::string groupId,
                             INetworkDicomSceneDispatcher& dispatcher,
                             std::shared_ptr<Modules::Networking::ArrivingViewChanges> changes);
    ~NetworkDicomSceneManager() override { Dispose(); }

    /// Reports the upload's progress. Gives the block's id, which is the volume's instance id.
    Engine::Task<std::string> CreateAndAddNewInstance(std::shared_ptr<IDicom3dData> data, Progress progress,
                                                      Engine::CancellationToken token) override;
    /// Only the room hands out ids: this throws `std::logic_error`.
    Engine::Task<> CreateAndAddNewInstanceWithId(std::shared_ptr<IDicom3dData> data, std::string instanceId,
                                                 int objectId, Engine::CancellationToken token) override;
    /// Throws `std::invalid_argument` for a volume that the room does not have.
    Engine::Task<> RemoveAndDestroyInstance(std::string instanceId, Engine::CancellationToken token) override;
    const std::vector<VolumeRef>& GetAllInstances() const override { return _dicomSceneManager->GetAllInstances(); }
    VolumeRef GetInstance(const std::string& instanceId) const override {
        return _dicomSceneManager->GetInstance(instanceId);
    }

    /// Downloads every volume that the room has, one after the other, and then shows them all.
    Engine::Task<> Load(Engine::CancellationToken token);
    /// The room's data group, where uploads go, once the host has had to make a new one.
    void SetGroupId(std::string groupId) { _groupId = std::move(groupId); }
    /// On the host, when the service has lost the room's group and its blocks: uploads every volume that the room
    /// shows into `groupId`, the new group, and tells the room where each is now. One that cannot go up is logged, and
    /// the others go on.
    Engine::Task<> UploadAgain(std::string groupId, Engine::CancellationToken token);
    /// Stops hearing the room, and ends the downloads that it started.
    void Dispose();

private:
    struct Downloaded {
        NetworkInstance instance;
        std::shared_ptr<IDicom3dData> data;
    };

    Engine::Task<std::shared_ptr<const Engine::Bytes>> Download(std::string instanceId,
                                                                Engine::CancellationToken token);
    /// Checks the bytes, and builds the volume, on a worker.
    Engine::Task<std::shared_ptr<IDicom3dData>> Rebuild(std::shared_ptr<const Engine::Bytes> bytes);
    /// Shows a volume that came from the room, unless the room has removed it meanwhile.
    Engine::Task<> Show(Downloaded volume, Engine::CancellationToken token);
    bool InRoom(const std::string& instanceId) const;
    /// Adds a volume here and makes the changes of the room's view that waited for it.
    Engine::Task<> AddHere(std::shared_ptr<IDicom3dData> data, std::string instanceId, int objectId,
                           Engine::CancellationToken token);
    /// Uploads a volume's bytes into the group, and gives the block's id.
    Engine::Task<std::string> Upload(std::shared_ptr<IDicom3dData> data, std::string groupId, Progress progress,
                                     Engine::CancellationToken token);
    /// Deletes a block that nobody will ask for, without waiting; a failure is only logged.
    Engine::Task<> DeleteBlock(std::string blockId);

    Engine::Task<> OnNetworkInstanceAdded(NetworkInstance instance);
    Engine::Task<> OnNetworkInstanceRemoved(std::string instanceId);

    std::shared_ptr<IDicomSceneManager> _dicomSceneManager;
    std::shared_ptr<const IDicom3dDataSerializer> _dicom3dDataSerializer;
    std::shared_ptr<Services::ISharedDataControllerClient> _sharedDataController;
    std::string _groupId;
    INetworkDicomSceneDispatcher& _networkDicomSceneDispatcher;
    std::shared_ptr<Modules::Networking::ArrivingViewChanges> _changes;
    Engine::CancellationSource _disposeCancellationTokenSource;
    Engine::CompositeDisposable _subscriptions;
    /// Those on their way here, which another word of the room must not start again.
    std::shared_ptr<std::set<std::string>> _arriving = std::make_shared<std::set<std::string>>();
    /// Removals of this member whose answer it gave up waiting for, with their blocks, which it deletes when the room
    /// makes them.
    std::map<std::string, std::string> _givenUpRemovals;
};

} // namespace Dicom::Scene::Networking
