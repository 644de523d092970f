/*
 * Ties a room's shared scans to the time spent in the room, through two coroutines. On the host
 * KeepRoomAlive creates the data group, publishes its id in _sharedDataGroupId and renews it until
 * the room is left. On a client LoadClient waits for that id, has the networked modules built
 * around the local ones, loads the volumes, then asks the host for its view and applies it.
 * Changes that arrive between the host's answer and its use are held in _arrivingChanges and made
 * afterwards. The modules are built once, on first use, and outlast leaving the room; OnDestroy
 * disposes them.
 */
#include "dicom/sharing/network_dicom_module_provider.h"

#include "dicom/modules/network_view_modules.h"
#include "dicom/sharing/network_dicom_scene_dispatcher.h"
#include "dicom/sharing/network_dicom_scene_manager.h"
#include "engine/core/log.h"
#include "engine/net/manager.h"
#include "engine/scene/scene.h"
#include "engine/tasks/waits.h"
#include "rooms/connection/network_request_handler.h"
#include "services/shared_data/shared_data_client.h"

using namespace Engine;

namespace Dicom::Networking {

using namespace Dicom::Modules;
using namespace Dicom::Modules::Networking;
using Dicom::Scene::IDicomSceneManager;
using Dicom::Scene::Networking::NetworkDicomSceneManager;

void NetworkDicomModuleProvider::OnStartServer() {
    // A new room has a group of its own.
    _keepDataGroupAliveCancellationTokenSource = CancellationSource();
    _sharedDataGroupId.Set({});
    KeepRoomAlive(_keepDataGroupAliveCancellationTokenSource.Token());
}

void NetworkDicomModuleProvider::OnStartClient() {
    // OnLeaveRoom cancels the earlier source, and a load started with its token would end at once,
    // so each start takes a new one.
    _disposeCancellationTokenSource = CancellationSource();
    LoadClient(_disposeCancellationTokenSource.Token());
}

void NetworkDicomModuleProvider::OnLeaveRoom() {
    _keepDataGroupAliveCancellationTokenSource.Cancel();
    _disposeCancellationTokenSource.Cancel();
    _loaded = false;
}

void NetworkDicomModuleProvider::OnDestroy() {
    OnLeaveRoom();
    // Calls still under way end now, and their threads let go of nothing that dies here.
    for (const auto& client : {_sharedDataController, _keepAliveSharedDataController})
        if (client) client->Dispose();
    if (_networkModuleProviderInitialized)
        for (const auto& dispose : _disposables) dispose();
    _disposables.clear();
    DisposableNetworkBehaviour::OnDestroy();
}

Task<> NetworkDicomModuleProvider::KeepRoomAlive(CancellationToken token) {
    // Milliseconds here, but seconds for the group's time-out. The interval has to stay below the
    // time-out: with a time-out of 60 s, an interval of 90000 would let the group lapse between
    // two calls.
    const auto interval = std::chrono::milliseconds(_setup.settings.groupKeepAliveInterval);
    std::string lastFailure;
    // A failed call is told once, and tried again after the interval: the service may come back.
    const auto failed = [&](std::string_view doing, const std::exception& error) {
        if (error.what() != lastFailure) Log::Warning("{}: {}", doing, lastFailure = error.what());
    };
    while (!token.IsCancellationRequested()) {
        // Starts as false on each pass. Without it, a service that forgets each new group would
        // make this loop create one after another with no pause.
        bool created = false;
        try {
            if (!_keepAliveSharedDataController) _keepAliveSharedDataController = _setup.settings.sharedDataClients();
            if (_sharedDataGroupId.Value().empty()) {
                // The id stays local until the upload is through. If that throws,
                // _sharedDataGroupId is still empty, so the pass after the pause creates another
                // group and uploads again.
                std::string group =
                    co_await _keepAliveSharedDataController->CreateDataGroup(_setup.settings.groupTimeoutInSeconds);
                // Members join and import only once the room's volumes are in the group.
                if (const auto volumes = _volumes.lock()) co_await volumes->UploadAgain(group, token);
                _sharedDataGroupId.Set(std::move(group));
                created = true;
                lastFailure.clear();
            }
            co_await _keepAliveSharedDataController->KeepDataGroupAlive(_sharedDataGroupId.Value());
        } catch (const OperationCancelled&) {
            // A call can also end as cancelled while this loop's own token is not; the room still
            // runs then, so the loop pauses and tries again.
            if (token.IsCancellationRequested()) break;
        } catch (const Services::SharedDataNotFound& error) {
            Log::Warning("The shared-data service has lost the room's data group, so a new one is made: {}",
                         error.what());
            _sharedDataGroupId.Set({});
            lastFailure.clear();
            // At once, unless the group that the service does not know is the one that it has just made.
            if (!created) continue;
        } catch (const std::exception& error) {
            failed(_sharedDataGroupId.Value().empty() ? "The room's scans cannot be shared"
                                                      : "The room's scans were not kept alive",
                   error);
        }
        try {
            co_await Delay(interval, token, TimeBase::Real);
        } catch (const OperationCancelled&) {
            Log::Info("KeepRoomAliveTaskCanceled");
        }
    }
}

Task<> NetworkDicomModuleProvider::LoadClient(CancellationToken token) {
    try {
        // SetUpModules throws without a group id, and AskForTheView needs the request handler, so
        // both are awaited first.
        co_await WaitUntil(
            [this] {
                return !_sharedDataGroupId.Value().empty() && _setup.networkRequestHandler &&
                       _setup.networkRequestHandler->Initialized();
            },
            token);
        if (!NetworkModuleProvider()) throw std::logic_error("LoadClient failed");
        const auto volumes = std::dynamic_pointer_cast<NetworkDicomSceneManager>(
            NetworkModuleProvider()->GetModule<IDicomSceneManager>());
        co_await volumes->Load(token);
        const std::any model = co_await AskForTheView(token);
        const auto loader = _setup.singlePlayerModuleProvider->ModuleProvider().GetModule<IDicomModelLoader>();
        co_await loader->LoadModel(std::any_cast<Model>(model), token);
        _loaded = true;
    } catch (const OperationCancelled&) {
        // A cancelled load drops the changes it heard, while a failed one goes on to make them,
        // since this member is still in the room.
        if (_arrivingChanges) _arrivingChanges->DropAllHeard();
        co_return;
    } catch (const std::exception& error) {
        Log::Warning("The room's scans could not be loaded: {}", error.what());
    }
    // Newer than the view, so made after it.
    if (_arrivingChanges) _arrivingChanges->MakeAllHeard();
}

Task<std::any> NetworkDicomModuleProvider::AskForTheView(CancellationToken token) {
    // TargetGetModel reads this flag, so an answer holds changes back only while a load is waiting
    // for it. Both ways out clear it.
    _awaitingView = true;
    try {
        // ClientSendRequest hands the lambda an id, the command carries it to the host, and the
        // wait ends once TargetGetModel has passed the same id back to the handler.
        std::any view =
            co_await _setup.networkRequestHandler->ClientSendRequest([this](RequestId id) { _cmdGetModel(id); }, token);
        _awaitingView = false;
        co_return view;
    } catch (...) {
        _awaitingView = false;
        throw;
    }
}

::Modules::ModuleProvider* NetworkDicomModuleProvider::NetworkModuleProvider() {
    // Built on the first call that succeeds: a failure leaves the flag false, so the caller gets
    // null and the next call tries again.
    if (!_networkModuleProviderInitialized) try {
            SetUpModules();
        } catch (const std::exception& error) {
            Log::Warning("The room's scans cannot be shared: {}", error.what());
            return nullptr;
        }
    return &_setup.networkModuleProvider->ModuleProvider();
}

void NetworkDicomModuleProvider::SetUpModules() {
    const std::string& groupId = _sharedDataGroupId.Value();
    if (groupId.empty() || !_setup.networkDicomSceneDispatcher)
        throw std::logic_error("_sharedDataGroupId must be initialized before creating NetworkDicomSceneManager");
    _sharedDataController = _setup.settings.sharedDataClients();

    const ::Modules::ModuleProvider& local = _setup.singlePlayerModuleProvider->ModuleProvider();
    ::Modules::ModuleProvider& room = _setup.networkModuleProvider->ModuleProvider();
    DICOM::Networking::NetworkDicomSceneDispatcher& dispatcher = *_setup.networkDicomSceneDispatcher;
    const auto resolver = local.GetModule<IDicomResolver>();

    // The scene manager and the five view modules share this one object, so holding, dropping or
    // making the heard changes acts on all of them together.
    const auto changes = _arrivingChanges = std::make_shared<Modules::Networking::ArrivingViewChanges>();
    const auto volumes = std::make_shared<NetworkDicomSceneManager>(
        local.GetModule<IDicomSceneManager>(), std::make_shared<Scene::TarvikDicom3dDataSerializer>(),
        _sharedDataController, groupId, dispatcher, changes);
    const auto focus = std::make_shared<::Networking::Modules::NetworkFocusModule>(resolver, changes, dispatcher,
                                                                                   local.GetModule<IFocusModule>());
    const auto slice =
        std::make_shared<NetworkSliceModule>(local.GetModule<ISliceModule>(), resolver, changes, dispatcher);
    const auto windowing =
        std::make_shared<NetworkWindowingModule>(resolver, changes, dispatcher, local.GetModule<IWindowingModule>());
    const auto coloring =
        std::make_shared<NetworkColoringModule>(resolver, changes, dispatcher, local.GetModule<IColoringModule>());
    const auto reset =
        std::make_shared<NetworkResetModule>(resolver, changes, dispatcher, local.GetModule<IResetModule>());
    // Each lambda holds a shared_ptr, so its module lives at least until OnDestroy clears the
    // list.
    _disposables = {[volumes] { volumes->Dispose(); },   [focus] { focus->Dispose(); },
                    [slice] { slice->Dispose(); },       [windowing] { windowing->Dispose(); },
                    [coloring] { coloring->Dispose(); }, [reset] { reset->Dispose(); }};

    _volumes = volumes;
    room.RegisterModule(volumes);
    room.RegisterModule(focus);
    room.RegisterModule(slice);
    room.RegisterModule(windowing);
    room.RegisterModule(reset);
    room.RegisterModule(coloring);
    _networkModuleProviderInitialized = true;
}

void NetworkDicomModuleProvider::OnGroupChanged(const std::string& groupId) {
    // Before the modules exist the lock gives null and the id is passed over, which loses nothing,
    // as SetUpModules reads the current id itself.
    if (const auto volumes = _volumes.lock(); volumes && !groupId.empty()) volumes->SetGroupId(groupId);
}

void NetworkDicomModuleProvider::OnGetModel(Net::Connection& sender, RequestId id) {
    // The view holds every change sent before the question and none sent after it, which follow it there. A host makes
    // the room's changes only as its own client hears them, so it answers once that client has made them all.
    auto reply = std::make_shared<Net::Reply<RequestId, std::int32_t, Model>>(_targetGetModel.Later(sender));
    // This may run later, when the component has gone, hence the Ref that is tested first.
    // GetModel is called inside it, so the view is that of the moment of answering, not of the
    // question.
    const auto answer = [self = Ref(this), reply, id, member = sender.Id()] {
        if (!self) return;
        const auto loader = self->_setup.singlePlayerModuleProvider->ModuleProvider().GetModule<IDicomModelLoader>();
        (*reply)(id, member, loader->GetModel());
    };
    if (const auto network = Net::Manager::Instance())
        network->AfterHostHeard(answer);
    else
        answer();
}

// For example, the host answers with the focus on one scan and then moves it to a second. Made at
// once, the move would be overwritten when LoadClient applies the older view; held, it is made
// last and stands.
void NetworkDicomModuleProvider::TargetGetModel(RequestId id, std::int32_t connectionId, const Model& model) {
    if (!_setup.networkRequestHandler) return;
    // The answer is taken some frames later, and what the room says until then must not be undone by it.
    if (_setup.networkRequestHandler->ClientTryProcessRequest(id, connectionId, model) && _awaitingView &&
        _arrivingChanges)
        _arrivingChanges->HoldAllHeard();
}

} // namespace Dicom::Networking
