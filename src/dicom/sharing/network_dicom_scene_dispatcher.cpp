/*
 * Carries the changes of a shared scan scene from the member who asks for them to the whole room.
 * A public call goes through Request, which pairs a command with a request id. The matching On...
 * handler on the server checks the sender's rights, validates or updates the synced tables where
 * that applies, and broadcasts. The Broadcast method on the receiving side then offers the answer
 * to the request that began it and raises an event. Adding and removing a volume raise the event
 * only where the answer was not claimed, while view changes raise it in either case. The tables
 * hold volumes and moved blocks alone; view settings pass through without being stored here.
 */
#include "dicom/sharing/network_dicom_scene_dispatcher.h"

#include "engine/core/log.h"
#include "rooms/connection/network_request_handler.h"
#include "rooms/sync/room_rights.h"

#include <cmath>

using namespace Engine;

namespace DICOM::Networking {

namespace NetworkDicomSceneDispatcherWriters {

// Both Write overloads share this value, so no coloring mode may ever have the value 255, or it
// would read back as no mode.
constexpr std::uint8_t None = 255;

std::uint8_t Write(std::optional<bool> value) {
    return value ? std::uint8_t(*value) : None;
}

// A byte other than 1 or 255 reads as false, so 0 and 7 give the same result and no input fails.
std::optional<bool> ReadOptionalBool(std::uint8_t byte) {
    if (byte == None) return std::nullopt;
    return byte == 1;
}

std::uint8_t Write(std::optional<Dicom::Modules::ColoringMode> mode) {
    return mode ? std::uint8_t(*mode) : None;
}

std::optional<Dicom::Modules::ColoringMode> ReadOptionalColoringMode(std::uint8_t byte) {
    using enum Dicom::Modules::ColoringMode;
    // The byte is compared with the known modes before the cast, so no unnamed enum value gets
    // out. 255 and an unknown byte both come back empty, and a caller who must tell them apart
    // compares with None first. A new mode has to be added here too, or the server will refuse it.
    if (byte == std::uint8_t(Greyscale) || byte == std::uint8_t(Color)) return Dicom::Modules::ColoringMode(byte);
    return std::nullopt;
}

} // namespace NetworkDicomSceneDispatcherWriters

namespace Writers = NetworkDicomSceneDispatcherWriters;

// --- Requests of this member ---

Task<std::any> NetworkDicomSceneDispatcher::Request(std::function<void(RequestId)> command, CancellationToken token) {
    // Without a handler no answer could ever come back, so the caller's task fails at once instead
    // of waiting.
    if (!_setup.networkRequestHandler) throw std::runtime_error("The room's requests have ended");
    return _setup.networkRequestHandler->ClientSendRequest(std::move(command), std::move(token));
}

Task<int> NetworkDicomSceneDispatcher::AddInstanceId(std::string instanceId, CancellationToken token) {
    const std::any objectId =
        co_await Request([this, instanceId](RequestId id) { _cmdAddInstanceId(id, instanceId); }, token);
    // The cast needs the exact type that AddInstanceIdBroadcast puts into the std::any, which is
    // std::int32_t. Changing the type on one side alone makes this throw std::bad_any_cast.
    co_return std::any_cast<std::int32_t>(objectId);
}

Task<> NetworkDicomSceneDispatcher::RemoveInstance(std::string instanceId, CancellationToken token) {
    co_await Request([this, instanceId](RequestId id) { _cmdRemoveInstanceId(id, instanceId); }, token);
}

// Gives a copy, so a caller can keep looping over it across a co_await while the table changes, as
// UploadAgain does.
std::vector<NetworkDicomSceneDispatcher::NetworkInstance> NetworkDicomSceneDispatcher::GetInstances() const {
    std::vector<NetworkInstance> instances;
    for (const auto& [instanceId, objectId] : _instances.Entries()) instances.push_back({instanceId, objectId});
    return instances;
}

// A volume's block normally bears its instance id, so only moved volumes have an entry and the
// rest fall back to the id itself.
std::string NetworkDicomSceneDispatcher::BlockOf(const std::string& instanceId) const {
    const std::string* block = _blocks.Find(instanceId);
    return block ? *block : instanceId;
}

void NetworkDicomSceneDispatcher::ServerMoveBlock(const std::string& instanceId, const std::string& blockId) {
    if (!IsServer()) throw std::logic_error("Only the host moves a volume's block");
    // A volume removed in the meantime is skipped, since its removal has already cleared _blocks
    // and a new entry would be left behind.
    if (_instances.Contains(instanceId)) _blocks.Set(instanceId, blockId);
}

Task<> NetworkDicomSceneDispatcher::SetFocusedObject(std::optional<std::string> instanceId, CancellationToken token) {
    co_await Request([this, instanceId](RequestId id) { _cmdSetFocusedObject(id, instanceId); }, token);
}

Task<> NetworkDicomSceneDispatcher::SetSliceEnabled(std::string instanceId, std::optional<bool> enabled,
                                                    CancellationToken token) {
    // An empty setting travels as 255, true as 1 and false as 0.
    co_await Request(
        [this, instanceId, enabled](RequestId id) { _cmdSetSliceTarget(id, instanceId, Writers::Write(enabled)); },
        token);
}

Task<> NetworkDicomSceneDispatcher::SetVisibilityWindow(std::string instanceId, float min, float max,
                                                        CancellationToken token) {
    co_await Request([this, instanceId, min, max](RequestId id) { _cmdSetVisibilityWindow(id, instanceId, min, max); },
                     token);
}

Task<> NetworkDicomSceneDispatcher::SetColoringMode(std::string instanceId, std::optional<ColoringMode> mode,
                                                    CancellationToken token) {
    co_await Request(
        [this, instanceId, mode](RequestId id) { _cmdSetColoringMode(id, instanceId, Writers::Write(mode)); }, token);
}

Task<> NetworkDicomSceneDispatcher::ResetModulesForObject(std::string instanceId, CancellationToken token) {
    co_await Request([this, instanceId](RequestId id) { _cmdResetModulesForObject(id, instanceId); }, token);
}

// --- On the server ---

bool NetworkDicomSceneDispatcher::ServerHasAuthority(Sender& sender, RequestId id, std::string_view call) {
    // Called off the server, this only logs and returns false; no exception is raised for the
    // request.
    if (!IsServer()) {
        Log::Error("Command {} called on client.", call);
        return false;
    }
    // Any rights other than Observer pass. An observer's request is failed through the handler, so
    // the handlers that call this just return on false.
    if (::Networking::RightsOf(sender) != ::Networking::MemberRights::Observer) return true;
    if (_setup.networkRequestHandler) _setup.networkRequestHandler->ServerRaiseUnauthorizedException(id, sender);
    return false;
}

void NetworkDicomSceneDispatcher::ServerRefuse(Sender& sender, RequestId id, std::string_view call,
                                               std::string_view why) {
    Log::Warning("{} from member {} was refused: {}", call, sender.Id(), why);
    // The sender receives only the code; the reason in words stays in the server's log.
    if (_setup.networkRequestHandler) _setup.networkRequestHandler->ServerRaiseException(id, sender, InvalidRequest);
}

void NetworkDicomSceneDispatcher::OnAddInstanceId(Sender& sender, RequestId id, const std::string& instanceId) {
    if (!ServerHasAuthority(sender, id, "CmdAddInstanceId")) return;
    // Taking an id that is already listed would give one volume a second object id.
    if (instanceId.empty() || _instances.Contains(instanceId))
        return ServerRefuse(sender, id, "CmdAddInstanceId", "the id is empty or taken");
    // Ids count up and wrap at the end of the range. The counter starts at 10000, so the first
    // volume gets 10001, and 10999 is followed by 10000.
    const std::int32_t objectId = _lastDicomObjectId == MaxDicomObjectId ? MinDicomObjectId : _lastDicomObjectId + 1;
    _lastDicomObjectId = objectId;
    _instances.Add(instanceId, objectId);
    _rpcAddInstanceId(id, sender.Id(), instanceId, objectId);
}

void NetworkDicomSceneDispatcher::OnRemoveInstanceId(Sender& sender, RequestId id, const std::string& instanceId) {
    if (!ServerHasAuthority(sender, id, "CmdRemoveInstanceId")) return;
    _instances.Remove(instanceId);
    // Also called for volumes that never moved and have no entry here. Dropping the entry makes
    // BlockOf fall back to the instance id again.
    _blocks.Remove(instanceId);
    _rpcRemoveInstanceId(id, sender.Id(), instanceId);
}

void NetworkDicomSceneDispatcher::OnSetFocusedObject(Sender& sender, RequestId id,
                                                     const std::optional<std::string>& instanceId) {
    if (!ServerHasAuthority(sender, id, "CmdSetFocusedObject")) return;
    // An empty id is passed on like any other value and reaches the subscribers as no focus.
    _rpcSetFocusedObject(id, sender.Id(), instanceId);
}

void NetworkDicomSceneDispatcher::OnSetSliceTarget(Sender& sender, RequestId id, const std::string& instanceId,
                                                   std::uint8_t enabled) {
    if (!ServerHasAuthority(sender, id, "CmdSetSliceTarget")) return;
    // Reading and writing the byte again narrows it to 0, 1 or 255 before it goes out: a sent 7
    // reads as false and leaves as 0.
    _rpcSetSliceTarget(id, sender.Id(), instanceId, Writers::Write(Writers::ReadOptionalBool(enabled)));
}

void NetworkDicomSceneDispatcher::OnSetVisibilityWindow(Sender& sender, RequestId id, const std::string& instanceId,
                                                        float min, float max) {
    if (!ServerHasAuthority(sender, id, "CmdSetVisibilityWindow")) return;
    // NaN and infinity are stopped here, before any member's view receives them.
    if (!std::isfinite(min) || !std::isfinite(max))
        return ServerRefuse(sender, id, "CmdSetVisibilityWindow", "its window is no number");
    _rpcSetVisibilityWindow(id, sender.Id(), instanceId, min, max);
}

void NetworkDicomSceneDispatcher::OnSetColoringMode(Sender& sender, RequestId id, const std::string& instanceId,
                                                    std::uint8_t mode) {
    if (!ServerHasAuthority(sender, id, "CmdSetColoringMode")) return;
    // None is tested first because ReadOptionalColoringMode is empty for it as well; without that
    // test, a request to clear the mode would be refused. What passes is 255 or a known mode, so
    // the byte can be broadcast unchanged.
    if (mode != Writers::None && !Writers::ReadOptionalColoringMode(mode))
        return ServerRefuse(sender, id, "CmdSetColoringMode", fmt::format("{} names no mode", mode));
    _rpcSetColoringMode(id, sender.Id(), instanceId, mode);
}

void NetworkDicomSceneDispatcher::OnResetModulesForObject(Sender& sender, RequestId id, const std::string& instanceId) {
    if (!ServerHasAuthority(sender, id, "CmdResetModulesForObject")) return;
    _rpcResetModulesForObject(id, sender.Id(), instanceId);
}

// --- On every member ---
// A change of the view is made on every member, its sender too, as the room's answer arrives: in the room's order, so
// that two members' changes at once end the same everywhere.

bool NetworkDicomSceneDispatcher::IsOwnAnswer(RequestId id, std::int32_t connectionId, std::any result) {
    // True when the handler takes the broadcast as the answer to a request made here. With no
    // handler it is false, so additions and removals are then treated as another member's.
    return _setup.networkRequestHandler &&
           _setup.networkRequestHandler->ClientTryProcessRequest(id, connectionId, std::move(result));
}

void NetworkDicomSceneDispatcher::AddInstanceIdBroadcast(RequestId id, std::int32_t connectionId,
                                                         const std::string& instanceId, std::int32_t objectId) {
    // The member who asked gets the object id from AddInstanceId and shows the volume from its own
    // data; raising the event there too would have its manager download that volume.
    if (!IsOwnAnswer(id, connectionId, objectId)) _networkInstanceAdded.OnNext({instanceId, objectId});
}

void NetworkDicomSceneDispatcher::RemoveInstanceIdBroadcast(RequestId id, std::int32_t connectionId,
                                                            const std::string& instanceId) {
    // The member who asked takes the volume down itself once RemoveInstance completes, so the
    // event is left to the others.
    if (!IsOwnAnswer(id, connectionId)) _networkInstanceRemoved.OnNext(instanceId);
}

void NetworkDicomSceneDispatcher::SetFocusedObjectBroadcast(RequestId id, std::int32_t connectionId,
                                                            const std::optional<std::string>& instanceId) {
    // The result is ignored on purpose: the call is needed to complete the sender's request, and
    // the event follows either way.
    IsOwnAnswer(id, connectionId);
    _focusedObjectChanged.OnNext(instanceId);
}

void NetworkDicomSceneDispatcher::SetSliceTargetBroadcast(RequestId id, std::int32_t connectionId,
                                                          const std::string& instanceId, std::uint8_t enabled) {
    IsOwnAnswer(id, connectionId);
    _sliceEnabledChanged.OnNext({instanceId, Writers::ReadOptionalBool(enabled)});
}

void NetworkDicomSceneDispatcher::SetVisibilityWindowBroadcast(RequestId id, std::int32_t connectionId,
                                                               const std::string& instanceId, float min, float max) {
    IsOwnAnswer(id, connectionId);
    _visibilityWindowChanged.OnNext({instanceId, min, max});
}

void NetworkDicomSceneDispatcher::SetColoringModeBroadcast(RequestId id, std::int32_t connectionId,
                                                           const std::string& instanceId, std::uint8_t mode) {
    IsOwnAnswer(id, connectionId);
    // An empty mode here means none was chosen, since the server has already refused bytes that
    // name no mode.
    _coloringModeChanged.OnNext({instanceId, Writers::ReadOptionalColoringMode(mode)});
}

void NetworkDicomSceneDispatcher::ResetModulesForObjectBroadcast(RequestId id, std::int32_t connectionId,
                                                                 const std::string& instanceId) {
    IsOwnAnswer(id, connectionId);
    // A reset has no value to carry, so the instance id alone is passed on.
    _modulesResetForObject.OnNext(instanceId);
}

} // namespace DICOM::Networking
