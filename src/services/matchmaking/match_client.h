#pragma once

#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"

#include <tsl/ordered_map.h>

#include <variant>

namespace grpc { // NOLINT(readability-identifier-naming): the library's
class Channel;
}

namespace Services {

/// A match-data value, with its type.
using MatchValue = std::variant<std::string, std::int64_t>;
/// In the order in which the keys were first set.
using MatchData = tsl::ordered_map<std::string, MatchValue>;

struct MatchInfo {
    std::uint64_t id = 0;
    /// The client that created it.
    std::uint64_t clientId = 0;
    MatchData data;
    int maxClients = 0, clients = 0;
};

/// What lets a device into the voice of a room: the room's match, and the pass that the matchmaking gave this device
/// for it when it created or joined it.
struct RoomPass {
    std::uint64_t match = 0;
    std::string pass;
};

enum class FilterOperation { Equals, NotEquals, Like, NotLike, Less, Greater };

struct MatchFilter {
    std::string key;
    MatchValue value;
    FilterOperation operation = FilterOperation::Equals;
};

/// The client of the matchmaking service, on a scene object: one session, which it holds open while connected, and the
/// calls on matches. Each call completes once, on the main thread, with its outcome; no frame waits for the network.
/// A call that the service refuses, or that cannot reach it, completes with false and is logged.
class MatchClient final : public Engine::Component {
public:
    struct Setup {
        /// "host:port" of the service, named as its certificate names it.
        std::string address;
        /// The school's file for its devices: the authority that the service's certificate must come from, and the
        /// certificate and key by which the service knows this device.
        Engine::Path authority;
        /// Real time, as every network wait.
        Engine::Seconds requestTimeout{5};
        /// How often a connection is tried before the client gives up.
        int maxReconnectAttempts = 3;
        /// Connects when the object first comes alive.
        bool connectAutomatically = false;
    };

    template <class T>
    using Done = std::function<void(bool success, T result)>;

    explicit MatchClient(Setup setup) : _setup(std::move(setup)) {}
    ~MatchClient() override;

    const Setup& Settings() const { return _setup; }
    /// Connected, with a session, and able to send.
    bool IsReady() const;
    /// Completes when connected, or when every attempt has failed; the result says which.
    Engine::Task<bool> ConnectAsync();
    /// Ends the session, which ends the matches it created and leaves the one it joined.
    void Disconnect();
    /// The reason, when a session that was open is lost.
    Engine::Observable<std::string> LostConnection() const { return _lost; }
    /// The match that this client last created or joined, until it leaves or destroys it.
    const std::optional<MatchInfo>& CurrentMatch() const { return _currentMatch; }
    /// What lets this client into the voice of its current match; none outside one.
    std::optional<RoomPass> CurrentPass() const;
    /// What this device's voice login shows, which holds while the session does; empty without a session.
    std::string VoiceTicket() const;

    void CreateMatch(int maxClients, MatchData data, Done<std::optional<MatchInfo>> done);
    void JoinMatch(std::uint64_t id, Done<std::optional<MatchInfo>> done);
    /// Replaces all the current match's data.
    void SetMatchData(MatchData data, Done<std::optional<MatchInfo>> done);
    /// Sets one key of the current match.
    void SetMatchData(std::string key, MatchValue value, Done<std::optional<MatchInfo>> done);
    void GetMatchList(int pageNumber, int resultsPerPage, std::vector<MatchFilter> filters, bool includeMatchData,
                      Done<std::vector<MatchInfo>> done);
    void LeaveMatch(std::function<void(bool success)> done);
    void DestroyMatch(std::function<void(bool success)> done);

private:
    friend struct MatchCalls;
    struct SessionState;

    void OnFirstFrame() override;
    void OnDestroy() override { Disconnect(); }
    Engine::Task<bool> ConnectOnceAsync();
    Engine::Task<> WatchSessionAsync(std::shared_ptr<SessionState> session);

    Setup _setup;
    std::shared_ptr<grpc::Channel> _channel;
    std::shared_ptr<SessionState> _session;
    std::optional<Engine::Task<bool>> _connecting;
    std::optional<MatchInfo> _currentMatch;
    std::string _currentPass;
    Engine::Subject<std::string> _lost;
};

} // namespace Services
