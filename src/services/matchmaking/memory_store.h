#pragma once

#include "services/matchmaking/match_store.h"

#include <map>
#include <mutex>
#include <set>

namespace Services {

/// The match table of one process.
class MemoryStore final : public MatchStore {
public:
    void Create(Match& match) override;
    std::optional<Match> Find(std::uint64_t id) override;
    std::optional<Match> Update(std::uint64_t id, const Change& change) override;
    bool Remove(std::uint64_t id) override;
    std::vector<Match> List(std::span<const Filter> filters, int page, int perPage) override;
    void KeepAlive(std::span<const std::uint64_t>, std::span<const std::string>) override {}
    void AddSession(const std::string& ticket) override;
    void RemoveSession(const std::string& ticket) override;
    bool HasSession(const std::string& ticket) override;
    void EnterMatch(const std::string& ticket, std::uint64_t match) override;
    void LeaveMatch(const std::string& ticket, std::uint64_t match) override;
    bool InOneMatch(const std::string& ticket, const std::string& other) override;

    void BeatRelay(const RelayRecord& relay, std::chrono::milliseconds lifetime) override;
    std::vector<RelayRecord> Relays() override;

private:
    struct Relay {
        int rooms;
        std::chrono::steady_clock::time_point until;
    };

    std::mutex _mutex;
    /// By creation, so that a page is the same from one call to the next.
    std::map<std::uint64_t, Match> _matches;
    std::map<std::uint64_t, std::uint64_t> _order;
    std::uint64_t _created = 0;
    std::map<std::string, Relay> _relays;
    /// By the digest of each live session's ticket, the matches that it is in.
    std::map<std::string, std::set<std::uint64_t>> _sessions;
};

} // namespace Services
