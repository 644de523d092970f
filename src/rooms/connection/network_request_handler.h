#pragma once

#include "engine/net/calls.h"
#include "engine/tasks/task.h"

#include <any>
#include <array>

namespace Networking {

/// A request that the server refused: code 1 is a member that may not ask it, and any other code names a fault.
class RequestRefused : public std::runtime_error {
public:
    RequestRefused(std::uint8_t code, const std::string& message) : std::runtime_error(message), code(code) {}
    std::uint8_t code;
};

/// Turns a one-way command into a request that a member awaits. The member tags the command with an id of one byte; the
/// server answers with a broadcast or a targeted call that carries the same id and the member's connection number, and
/// the request ends with the answer's data, or fails when the server refuses it. Each member first learns its own
/// number from the server, so that it knows the answers meant for it among the broadcasts that all members hear.
///
/// One on each networked object that needs requests; the calls that carry them are the users' own.
class NetworkRequestHandler : public Engine::Net::Behaviour {
public:
    static constexpr int InvalidServerConnectionId = -1;
    /// Of `RequestRefused`.
    static constexpr std::uint8_t Unauthorized = 1;

    /// Once this member knows its number on the server; requests wait for it.
    bool Initialized() const { return _serverConnectionId != InvalidServerConnectionId; }
    int ServerConnectionId() const { return _serverConnectionId; }

    /// Sends the command through `requestCommand`, which is given the request's id, and ends with the answer's data.
    /// Throws `std::logic_error` before the handshake or with 256 requests waiting, `RequestRefused` if refused, and
    /// `OperationCancelled` once the token is cancelled. A member that is in no room gets an empty answer at once.
    Engine::Task<std::any> ClientSendRequest(std::function<void(std::uint8_t requestId)> requestCommand,
                                             Engine::CancellationToken token);
    /// For every answer's handler: true if the answer was this member's and a request of its own took it, and false if
    /// it was another member's, which the member then handles as any broadcast. An answer to a request of its own that
    /// was given up before it came counts as another member's: the room has made the change, and nobody here will.
    bool ClientTryProcessRequest(std::uint8_t requestId, int connectionId, std::any data);
    /// 1, 2, ... 255, 0, 1, ... for as long as the component lives.
    std::uint8_t ClientGenerateRequestId() { return ++_lastRequestId; }

    /// On the server, when a request's sender may not ask it.
    void ServerRaiseUnauthorizedException(std::uint8_t requestId, Engine::Net::Connection& sender) {
        ServerRaiseException(requestId, sender, Unauthorized);
    }
    /// On the server: the request fails with that code, which is not 0.
    void ServerRaiseException(std::uint8_t requestId, Engine::Net::Connection& sender, std::uint8_t code);

private:
    static constexpr std::string_view WireClass = "Networking.NetworkRequestHandler";

    struct NetworkRequest {
        bool Done;
        std::any Data;
        std::uint8_t Exception; ///< 0 for none.
    };

    void OnStartClient() override;
    void OnSetServerConnectionId(Engine::Net::Connection& sender);
    void SetServerConnectionId(std::int32_t id) { _serverConnectionId = id; }
    void RaiseException(std::uint8_t requestId, std::uint8_t code);
    Engine::Task<std::any> AwaitAnswer(std::uint8_t requestId, Engine::CancellationToken token);

    std::array<std::optional<NetworkRequest>, 256> _pendingRequests;
    int _serverConnectionId = InvalidServerConnectionId;
    std::uint8_t _lastRequestId = 0;

    Engine::Net::Command<> _cmdSetServerConnectionId{*this,
                                                     {WireClass, "CmdSetServerConnectionId"},
                                                     &NetworkRequestHandler::OnSetServerConnectionId,
                                                     Engine::Net::From::Anyone};
    Engine::Net::TargetedCall<std::int32_t> _targetSetServerConnectionId{
        *this, {WireClass, "TargetSetServerConnectionId"}, &NetworkRequestHandler::SetServerConnectionId};
    Engine::Net::TargetedCall<std::uint8_t, std::uint8_t> _targetRaiseException{
        *this, {WireClass, "TargetRaiseException"}, &NetworkRequestHandler::RaiseException};
};

} // namespace Networking
