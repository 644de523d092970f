#pragma once

#include "services/matchmaking/match_filters.h"

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Services {

/// A relay as it registers itself: where hosts reach it, and how many rooms it serves.
struct RelayRecord {
    std::string address; ///< "host:port" of its hosts' side.
    int rooms = 0;
};

/// The table of matches, and the relays that serve them: in this process's memory, or shared through Redis by several
/// service processes. Safe on any thread. Each call either happens whole or not at all.
class MatchStore {
public:
    using Change = std::function<void(Match&)>;

    virtual ~MatchStore() = default;

    /// Gives the match a fresh id and keeps it; the id is set in `match`.
    virtual void Create(Match& match) = 0;
    virtual std::optional<Match> Find(std::uint64_t id) = 0;
    /// Runs `change` on the stored match and keeps the result. A `RefusedCall` that it throws leaves the match as it
    /// was and reaches the caller; a match that is not there gives nothing.
    virtual std::optional<Match> Update(std::uint64_t id, const Change& change) = 0;
    virtual bool Remove(std::uint64_t id) = 0;
    /// The matches that pass, in the order in which they were created; `perPage` of them from `page` × `perPage` on.
    virtual std::vector<Match> List(std::span<const Filter> filters, int page, int perPage) = 0;
    /// Says that the matches and the sessions of this process's live sessions are still wanted. A shared store
    /// forgets, a minute after the last call, the matches and sessions of a process that died without ending them.
    virtual void KeepAlive(std::span<const std::uint64_t> ids, std::span<const std::string> tickets) = 0;

    /// The live sessions, by their tickets, so that a relay of any process that shares the store knows a host that
    /// the matchmaking let in. A store keeps a digest of each ticket, never the ticket.
    virtual void AddSession(const std::string& ticket) = 0;
    virtual void RemoveSession(const std::string& ticket) = 0;
    virtual bool HasSession(const std::string& ticket) = 0;
    /// Which matches each live session is in, the one that it created among them, so that a relay of any process lets
    /// into a host's room only the members of the host's match. A session's end forgets its matches.
    virtual void EnterMatch(const std::string& ticket, std::uint64_t match) = 0;
    virtual void LeaveMatch(const std::string& ticket, std::uint64_t match) = 0;
    /// Whether the two tickets' sessions are in one match.
    virtual bool InOneMatch(const std::string& ticket, const std::string& other) = 0;

    /// A relay's heartbeat: it counts as present for `lifetime` after the call.
    virtual void BeatRelay(const RelayRecord& relay, std::chrono::milliseconds lifetime) = 0;
    /// The present relays, the least loaded first.
    virtual std::vector<RelayRecord> Relays() = 0;
};

/// Unguessable, and never 0.
std::uint64_t RandomId();
/// 32 hexadecimal digits from the system's source of secrets.
std::string RandomSecret();
/// The SHA-256 of `text`, in hexadecimal digits.
std::string Digest(std::string_view text);
/// A key for `purpose` that only who holds `secret` can make, the same for each of them.
std::array<std::uint8_t, 32> KeyFrom(std::string_view secret, std::string_view purpose);

/// Which store `--store` names: "memory", or "redis://HOST:PORT". Throws `std::invalid_argument` for anything else,
/// and `std::runtime_error` when Redis cannot be reached.
std::unique_ptr<MatchStore> OpenMatchStore(const std::string& address);

} // namespace Services
