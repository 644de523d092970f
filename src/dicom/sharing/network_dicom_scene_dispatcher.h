#pragma once

#include "dicom/sharing/dicom_room_dispatchers.h"
#include "engine/net/calls.h"
#include "engine/net/synced.h"
#include "foundation/lifetime/disposable_network_behaviour.h"

#include <any>

namespace Networking {
class NetworkRequestHandler;
}

namespace DICOM::Networking {

/// The one-byte forms of the messages' optional values: 255 for none.
namespace NetworkDicomSceneDispatcherWriters {
std::uint8_t Write(std::optional<bool> value);
std::optional<bool> ReadOptionalBool(std::uint8_t byte);
std::uint8_t Write(std::optional<Dicom::Modules::ColoringMode> mode);
/// Empty also for a byte that names no mode, which the server lets no further.
std::optional<Dicom::Modules::ColoringMode> ReadOptionalColoringMode(std::uint8_t byte);
} // namespace NetworkDicomSceneDispatcherWriters

/// How a room shares its scans: the table of shared volumes, which hands out their object ids, and every change of how
/// they are looked at. Each change is a request of its sender, which the server checks and broadcasts; the sender's
/// own request completes when its broadcast comes back, and every other member raises the matching event. Only the
/// teacher and the students may change anything; an observer's request is refused.
///
/// One stands in the room's scene, owned by the server, beside the request handler that it is given.
class NetworkDicomSceneDispatcher final : public DisposableNetworkBehaviour,
                                          public Dicom::Scene::Networking::INetworkDicomSceneDispatcher,
                                          public ::Networking::Modules::IFocusDispatcher,
                                          public Dicom::Modules::Networking::ISliceDispatcher,
                                          public Dicom::Modules::Networking::IWindowingDispatcher,
                                          public Dicom::Modules::Networking::IColoringModuleDispatcher,
                                          public Dicom::Modules::Networking::IResetDispatcher {
public:
    static constexpr std::int32_t MinDicomObjectId = 10000, MaxDicomObjectId = 10999;
    /// The code of a request refused for what it asks, as opposed to who asks it.
    static constexpr std::uint8_t InvalidRequest = 2;
    using NetworkInstance = Dicom::Scene::Networking::NetworkInstance;
    using ColoringMode = Dicom::Modules::ColoringMode;
    template <class T>
    using Change = Dicom::Modules::Networking::Change<T>;
    using WindowChange = Dicom::Modules::Networking::WindowChange;

    struct Setup {
        Engine::Ref<::Networking::NetworkRequestHandler> networkRequestHandler;
    };
    explicit NetworkDicomSceneDispatcher(Setup setup) : _setup(std::move(setup)) {}

    Engine::Task<int> AddInstanceId(std::string instanceId, Engine::CancellationToken token) override;
    Engine::Task<> RemoveInstance(std::string instanceId, Engine::CancellationToken token) override;
    Engine::Observable<NetworkInstance> NetworkInstanceAdded() const override { return _networkInstanceAdded; }
    Engine::Observable<std::string> NetworkInstanceRemoved() const override { return _networkInstanceRemoved; }
    std::vector<NetworkInstance> GetInstances() const override;
    std::string BlockOf(const std::string& instanceId) const override;
    void ServerMoveBlock(const std::string& instanceId, const std::string& blockId) override;

    Engine::Task<> SetFocusedObject(std::optional<std::string> instanceId, Engine::CancellationToken token) override;
    Engine::Observable<std::optional<std::string>> FocusedObjectChanged() const override {
        return _focusedObjectChanged;
    }
    Engine::Task<> SetSliceEnabled(std::string instanceId, std::optional<bool> enabled,
                                   Engine::CancellationToken token) override;
    Engine::Observable<Change<std::optional<bool>>> SliceEnabledChanged() const override {
        return _sliceEnabledChanged;
    }
    Engine::Task<> SetVisibilityWindow(std::string instanceId, float min, float max,
                                       Engine::CancellationToken token) override;
    Engine::Observable<WindowChange> VisibilityWindowChanged() const override { return _visibilityWindowChanged; }
    Engine::Task<> SetColoringMode(std::string instanceId, std::optional<ColoringMode> mode,
                                   Engine::CancellationToken token) override;
    Engine::Observable<Change<std::optional<ColoringMode>>> ColoringModeChanged() const override {
        return _coloringModeChanged;
    }
    Engine::Task<> ResetModulesForObject(std::string instanceId, Engine::CancellationToken token) override;
    Engine::Observable<std::string> ModulesResetForObject() const override { return _modulesResetForObject; }

private:
    using Self = NetworkDicomSceneDispatcher;
    using Sender = Engine::Net::Connection;
    using RequestId = std::uint8_t;
    static constexpr Engine::Net::CallName Call(std::string_view name) {
        return {"DICOM.Networking.NetworkDicomSceneDispatcher", name};
    }
    static constexpr Engine::Net::From Anyone = Engine::Net::From::Anyone;

    /// Sends a command through the request handler, and gives the answer.
    Engine::Task<std::any> Request(std::function<void(RequestId)> command, Engine::CancellationToken token);

    // On the server. Each refuses a sender who only watches.
    bool ServerHasAuthority(Sender& sender, RequestId id, std::string_view call);
    /// Fails the sender's request, which would otherwise wait for an answer that never comes.
    void ServerRefuse(Sender& sender, RequestId id, std::string_view call, std::string_view why);
    void OnAddInstanceId(Sender& sender, RequestId id, const std::string& instanceId);
    void OnRemoveInstanceId(Sender& sender, RequestId id, const std::string& instanceId);
    void OnSetFocusedObject(Sender& sender, RequestId id, const std::optional<std::string>& instanceId);
    void OnSetSliceTarget(Sender& sender, RequestId id, const std::string& instanceId, std::uint8_t enabled);
    void OnSetVisibilityWindow(Sender& sender, RequestId id, const std::string& instanceId, float min, float max);
    void OnSetColoringMode(Sender& sender, RequestId id, const std::string& instanceId, std::uint8_t mode);
    void OnResetModulesForObject(Sender& sender, RequestId id, const std::string& instanceId);

    // On every member. Each first offers the answer to this member's own request.
    bool IsOwnAnswer(RequestId id, std::int32_t connectionId, std::any result = {});
    void AddInstanceIdBroadcast(RequestId id, std::int32_t connectionId, const std::string& instanceId,
                                std::int32_t objectId);
    void RemoveInstanceIdBroadcast(RequestId id, std::int32_t connectionId, const std::string& instanceId);
    void SetFocusedObjectBroadcast(RequestId id, std::int32_t connectionId,
                                   const std::optional<std::string>& instanceId);
    void SetSliceTargetBroadcast(RequestId id, std::int32_t connectionId, const std::string& instanceId,
                                 std::uint8_t enabled);
    void SetVisibilityWindowBroadcast(RequestId id, std::int32_t connectionId, const std::string& instanceId, float min,
                                      float max);
    void SetColoringModeBroadcast(RequestId id, std::int32_t connectionId, const std::string& instanceId,
                                  std::uint8_t mode);
    void ResetModulesForObjectBroadcast(RequestId id, std::int32_t connectionId, const std::string& instanceId);

    template <class... Args>
    using Command = Engine::Net::Command<Args...>;
    template <class... Args>
    using Broadcast = Engine::Net::Broadcast<Args...>;
    using Id = std::string;
    using OptionalId = std::optional<std::string>;
    using Byte = std::uint8_t;
    using Int = std::int32_t;

    Setup _setup;
    Engine::Net::SyncedMap<std::string, std::int32_t> _instances{*this};
    /// Of the volumes whose block is not named by their instance id.
    Engine::Net::SyncedMap<std::string, std::string> _blocks{*this};
    std::int32_t _lastDicomObjectId = MinDicomObjectId;
    Engine::Subject<NetworkInstance> _networkInstanceAdded;
    Engine::Subject<std::string> _networkInstanceRemoved;
    Engine::Subject<std::optional<std::string>> _focusedObjectChanged;
    Engine::Subject<Change<std::optional<bool>>> _sliceEnabledChanged;
    Engine::Subject<WindowChange> _visibilityWindowChanged;
    Engine::Subject<Change<std::optional<ColoringMode>>> _coloringModeChanged;
    Engine::Subject<std::string> _modulesResetForObject;

    Command<Byte, Id> _cmdAddInstanceId{*this, Call("CmdAddInstanceId"), &Self::OnAddInstanceId, Anyone};
    Broadcast<Byte, Int, Id, Int> _rpcAddInstanceId{*this, Call("RpcAddInstanceId"), &Self::AddInstanceIdBroadcast};
    Command<Byte, Id> _cmdRemoveInstanceId{*this, Call("CmdRemoveInstanceId"), &Self::OnRemoveInstanceId, Anyone};
    Broadcast<Byte, Int, Id> _rpcRemoveInstanceId{*this, Call("RpcRemoveInstanceId"), &Self::RemoveInstanceIdBroadcast};
    Command<Byte, OptionalId> _cmdSetFocusedObject{*this, Call("CmdSetFocusedObject"), &Self::OnSetFocusedObject,
                                                   Anyone};
    Broadcast<Byte, Int, OptionalId> _rpcSetFocusedObject{*this, Call("RpcSetFocusedObject"),
                                                          &Self::SetFocusedObjectBroadcast};
    Command<Byte, Id, Byte> _cmdSetSliceTarget{*this, Call("CmdSetSliceTarget"), &Self::OnSetSliceTarget, Anyone};
    Broadcast<Byte, Int, Id, Byte> _rpcSetSliceTarget{*this, Call("RpcSetSliceTarget"), &Self::SetSliceTargetBroadcast};
    Command<Byte, Id, float, float> _cmdSetVisibilityWindow{*this, Call("CmdSetVisibilityWindow"),
                                                            &Self::OnSetVisibilityWindow, Anyone};
    Broadcast<Byte, Int, Id, float, float> _rpcSetVisibilityWindow{*this, Call("RpcSetVisibilityWindow"),
                                                                   &Self::SetVisibilityWindowBroadcast};
    Command<Byte, Id, Byte> _cmdSetColoringMode{*this, Call("CmdSetColoringMode"), &Self::OnSetColoringMode, Anyone};
    Broadcast<Byte, Int, Id, Byte> _rpcSetColoringMode{*this, Call("RpcSetColoringMode"),
                                                       &Self::SetColoringModeBroadcast};
    Command<Byte, Id> _cmdResetModulesForObject{*this, Call("CmdResetModulesForObject"), &Self::OnResetModulesForObject,
                                                Anyone};
    Broadcast<Byte, Int, Id> _rpcResetModulesForObject{*this, Call("RpcResetModulesForObject"),
                                                       &Self::ResetModulesForObjectBroadcast};
};

} // namespace DICOM::Networking
