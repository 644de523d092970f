/*
 * Pairs each outgoing command with its answer through a table indexed by the one-byte request id.
 * A client start asks the server for this member's connection number, and requests throw until it
 * arrives. A request then fills its slot, sends the command and waits on the slot, which an answer
 * or a refusal marks from outside. The waiting coroutine empties the slot, which frees the id for
 * reuse.
 */
#include "rooms/connection/network_request_handler.h"

#include "engine/core/log.h"
#include "engine/net/manager.h"
#include "engine/tasks/waits.h"

using namespace Engine;

namespace Networking {

void NetworkRequestHandler::OnStartClient() {
    // Forgets the number from an earlier start, so Initialized() stays false until the server
    // replies.
    _serverConnectionId = InvalidServerConnectionId;
    _cmdSetServerConnectionId();
}

void NetworkRequestHandler::OnSetServerConnectionId(Net::Connection& sender) {
    _targetSetServerConnectionId(sender, std::int32_t(sender.Id()));
}

Task<std::any> NetworkRequestHandler::ClientSendRequest(std::function<void(std::uint8_t)> requestCommand,
                                                        CancellationToken token) {
    if (!Net::ActiveClient()) {
        Log::Warning("NetworkRequestHandler.ClientSendRequest called when client was not active");
        co_return std::any();
    }
    if (!Initialized())
        throw std::logic_error("Trying to send request, while server connection id has not been initialized.");
    const std::uint8_t id = ClientGenerateRequestId();
    // Ids wrap from 255 to 0, so this slot may still belong to a request sent 256 ids earlier, and
    // overwriting it would mix up their answers.
    if (_pendingRequests[id]) throw std::logic_error("Every request id is taken by a request that waits");
    // Filled before the command goes out, because an answer that finds an empty slot is not taken.
    _pendingRequests[id] = NetworkRequest{.Done = false, .Data = {}, .Exception = 0};
    try {
        requestCommand(id);
    } catch (...) {
        // With no command sent, nothing would answer, and the id would stay taken.
        _pendingRequests[id].reset();
        throw;
    }
    co_return co_await AwaitAnswer(id, token);
}

Task<std::any> NetworkRequestHandler::AwaitAnswer(std::uint8_t id, CancellationToken token) {
    std::optional<NetworkRequest>& slot = _pendingRequests[id];
    NetworkRequest request;
    try {
        co_await WaitUntil([&slot] { return !slot || slot->Done || slot->Exception != 0; }, token);
    } catch (const OperationCancelled&) {
        // An answer that came in the frame of the cancel was taken for this request, and nobody else will make it.
        if (!slot || !slot->Done) {
            slot.reset();
            throw;
        }
    } catch (...) {
        slot.reset();
        throw;
    }
    if (slot) request = std::move(*slot);
    // Emptied before the throws below, so a refused request gives its id back too.
    slot.reset();
    // Any code but none fails the request: a code that this member does not know is no answer.
    if (request.Exception == Unauthorized)
        throw RequestRefused(request.Exception, "Client is not authorized for this request");
    if (request.Exception != 0)
        throw RequestRefused(request.Exception,
                             fmt::format("The room refused the request (code {})", request.Exception));
    co_return std::move(request.Data);
}

bool NetworkRequestHandler::ClientTryProcessRequest(std::uint8_t requestId, int connectionId, std::any data) {
    if (connectionId != _serverConnectionId) return false;
    std::optional<NetworkRequest>& slot = _pendingRequests[requestId];
    if (!slot) return false;
    // A repeated answer is still claimed as this member's, but the first data stays.
    if (!slot->Done) {
        slot->Data = std::move(data);
        slot->Done = true;
    }
    return true;
}

void NetworkRequestHandler::RaiseException(std::uint8_t requestId, std::uint8_t code) {
    std::optional<NetworkRequest>& slot = _pendingRequests[requestId];
    if (!slot) {
        Log::Warning("Trying to raise exception for request that doesn't exist. Request probably timed out.");
        return;
    }
    // The wait ends on a nonzero code, so 0 would leave the request pending.
    slot->Exception = code;
}

void NetworkRequestHandler::ServerRaiseException(std::uint8_t requestId, Net::Connection& sender, std::uint8_t code) {
    if (!Net::ActiveServer()) {
        Log::Warning("NetworkRequestHandler.ServerRaiseException called when server was not active");
        return;
    }
    _targetRaiseException(sender, requestId, code);
}

} // namespace Networking
