#pragma once

#include "services/contract/match_service.pb.h"
#include "services/matchmaking/match_store.h"
#include "services/matchmaking/room_passes.h"
#include "services/server/limits.h"

#include <map>
#include <mutex>
#include <set>

namespace Services {

/// What the matchmaking calls do, apart from how they travel: the sessions of this process, and the checks that each
/// call passes before it reaches the store. A session is named by its secret, which only its own client knows; only the
/// session that created a match may change or destroy it. Every call throws `RefusedCall` for what it refuses. Safe on
/// any thread.
class MatchTable {
public:
    struct Setup {
        MatchStore& store;
        /// Of sessions per address and credential, matches per session, and their data.
        Limits limits;
        /// Told who is in which match, for the voice beside it; it must outlive the table. None gives no voice tickets.
        RoomPasses* passes = nullptr;
    };
    explicit MatchTable(Setup setup) : _setup(setup) {}

    /// Who opens a session: the address that it calls from, and what names the credential that it showed.
    struct Caller {
        std::string address, credential;
    };

    /// Nothing once the table is closed. Throws `RefusedCall` when the caller holds as many as it may.
    std::optional<osmira::services::SessionStarted> OpenSession(const Caller& caller);
    /// Ends the matches that the session created, and leaves those that it joined.
    void EndSession(const std::string& secret);
    /// Every later call but `EndSession` is refused.
    void Close();
    int SessionCount();
    /// The matches that the live sessions created.
    std::vector<std::uint64_t> CreatedMatches();
    /// The tickets of the live sessions.
    std::vector<std::string> Tickets();

    Match Create(const std::string& secret, const osmira::services::CreateMatchRequest& request);
    Match Join(const std::string& secret, const osmira::services::JoinMatchRequest& request);
    Match SetData(const std::string& secret, const osmira::services::SetMatchDataRequest& request);
    osmira::services::MatchList List(const std::string& secret, const osmira::services::GetMatchListRequest& request);
    void Leave(const std::string& secret, const osmira::services::MatchIdRequest& request);
    void Destroy(const std::string& secret, const osmira::services::MatchIdRequest& request);

private:
    struct Session {
        std::uint64_t clientId;
        Caller caller;
        std::string ticket;
        std::set<std::uint64_t> created, joined;
    };

    /// Tells the voice and the store that the session, by its secret and its ticket, entered or left a match.
    void Entered(const std::string& secret, const std::string& ticket, std::uint64_t match);
    void Left(const std::string& secret, const std::string& ticket, std::uint64_t match);
    /// The calling session's client id.
    std::uint64_t ClientOf(const std::string& secret);

    Setup _setup;
    std::mutex _mutex;
    std::map<std::string, Session> _sessions;
    /// How many sessions each address and each credential holds.
    std::map<std::string, int> _perAddress, _perCredential;
    bool _closed = false;
};

} // namespace Services
