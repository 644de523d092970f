#pragma once

#include "services/matchmaking/match_store.h"
#include "services/matchmaking/redis_connection.h"

#include <memory>
#include <mutex>

namespace Services {

/// The match table in a Redis server, which several service processes share. Each match is one key holding its
/// record; a sorted set keeps the order of creation. Changes are optimistic transactions on the match's key.
class RedisStore final : public MatchStore {
public:
    /// "redis://HOST:PORT". Throws `std::runtime_error` if the server does not answer.
    explicit RedisStore(const std::string& address);
    ~RedisStore() override;

    void Create(Match& match) override;
    std::optional<Match> Find(std::uint64_t id) override;
    std::optional<Match> Update(std::uint64_t id, const Change& change) override;
    bool Remove(std::uint64_t id) override;
    std::vector<Match> List(std::span<const Filter> filters, int page, int perPage) override;
    void KeepAlive(std::span<const std::uint64_t> ids, std::span<const std::string> tickets) override;
    void AddSession(const std::string& ticket) override;
    void RemoveSession(const std::string& ticket) override;
    bool HasSession(const std::string& ticket) override;
    void EnterMatch(const std::string& ticket, std::uint64_t match) override;
    void LeaveMatch(const std::string& ticket, std::uint64_t match) override;
    bool InOneMatch(const std::string& ticket, const std::string& other) override;

    void BeatRelay(const RelayRecord& relay, std::chrono::milliseconds lifetime) override;
    std::vector<RelayRecord> Relays() override;

private:
    std::mutex _mutex;
    RedisConnection _redis;
};

} // namespace Services
