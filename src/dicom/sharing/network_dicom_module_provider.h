#pragma once

#include "anatomy_data/modules/module_provider.h"
#include "dicom/sharing/serializable_dicom_model.h"
#include "dicom/sharing/shared_scan_settings.h"
#include "engine/net/calls.h"
#include "engine/net/synced.h"
#include "foundation/lifetime/disposable_network_behaviour.h"

#include <any>

// clang-format off
namespace Dicom::Modules::Networking { class ArrivingViewChanges; }
namespace DICOM::Networking { class NetworkDicomSceneDispatcher; }
namespace Dicom::Scene::Networking { class NetworkDicomSceneManager; }
namespace Networking { class NetworkRequestHandler; }
namespace Services { class ISharedDataControllerClient; }
// clang-format on

namespace Dicom::Networking {

/// Makes the scans of a room shared. The host creates the room's data group on the shared-data service and keeps it
/// alive while the room runs; when the service has lost it, by starting again or by a silence longer than the group's
/// time-out, the host makes a new one and uploads into it again the volumes that the room shows. Every member, the host
/// too, then fills the networked module provider with the modules of a room, which share each volume and each change of
/// how it is looked at; loads the volumes that the room has; and last applies the host's view of them.
///
/// One stands in the room's scene, beside the dispatcher and the request handler, owned by the server.
class NetworkDicomModuleProvider final : public DisposableNetworkBehaviour {
public:
    struct Setup {
        Engine::Ref<::Modules::ModuleProviderBehaviour> singlePlayerModuleProvider, networkModuleProvider;
        Engine::Ref<DICOM::Networking::NetworkDicomSceneDispatcher> networkDicomSceneDispatcher;
        Engine::Ref<::Networking::NetworkRequestHandler> networkRequestHandler;
        /// Its clients throw `Services::SharedDataError` where there is no service. The keep-alive's interval is also
        /// the pause between two tries to create the group while the service does not answer.
        SharedScanSettings settings;
    };
    explicit NetworkDicomModuleProvider(Setup setup) : _setup(std::move(setup)) {}

    /// The room's modules; empty until the room's data group is known, and whenever they cannot be made.
    ::Modules::ModuleProvider* NetworkModuleProvider();
    /// This member has the room's volumes and the host's view of them.
    bool Loaded() const { return _loaded; }
    const std::string& SharedDataGroupId() const { return _sharedDataGroupId.Value(); }

private:
    using Self = NetworkDicomModuleProvider;
    using RequestId = std::uint8_t;
    using Model = Dicom::Modules::DicomModel;
    static constexpr Engine::Net::CallName Call(std::string_view name) {
        return {"Dicom.Networking.NetworkDicomModuleProvider", name};
    }

    void OnStartServer() override;
    void OnStartClient() override;
    void OnDestroy() override;
    /// Ends the loops of this room; the modules stay until the scene goes.
    void OnLeaveRoom() override;

    /// Creates the group and keeps it alive, until `token` is cancelled; never gives up while the service is silent.
    Engine::Task<> KeepRoomAlive(Engine::CancellationToken token);
    Engine::Task<> LoadClient(Engine::CancellationToken token);
    /// The host's view, as a `Model`.
    Engine::Task<std::any> AskForTheView(Engine::CancellationToken token);
    void SetUpModules();
    void OnGroupChanged(const std::string& groupId);

    void OnGetModel(Engine::Net::Connection& sender, RequestId id);
    void TargetGetModel(RequestId id, std::int32_t connectionId, const Model& model);

    Setup _setup;
    /// Empty also while the host makes a new group, which every member takes as it comes.
    Engine::Net::Synced<std::string> _sharedDataGroupId{
        *this, [this](const std::string&, const std::string& is) { OnGroupChanged(is); }};
    bool _networkModuleProviderInitialized = false, _loaded = false, _awaitingView = false;
    std::shared_ptr<Dicom::Modules::Networking::ArrivingViewChanges> _arrivingChanges;
    std::weak_ptr<Dicom::Scene::Networking::NetworkDicomSceneManager> _volumes;
    std::shared_ptr<Services::ISharedDataControllerClient> _sharedDataController, _keepAliveSharedDataController;
    Engine::CancellationSource _keepDataGroupAliveCancellationTokenSource, _disposeCancellationTokenSource;
    std::vector<std::function<void()>> _disposables;

    Engine::Net::Command<RequestId> _cmdGetModel{*this, Call("CmdGetModel"), &Self::OnGetModel,
                                                 Engine::Net::From::Anyone};
    Engine::Net::TargetedCall<RequestId, std::int32_t, Model> _targetGetModel{*this, Call("TargetGetModel"),
                                                                              &Self::TargetGetModel};
};

} // namespace Dicom::Networking
