#pragma once

#include "services/matchmaking/match_store.h"

#include <memory>
#include <mutex>

struct redisContext; // NOLINT(readability-identifier-naming): the library's
struct redisReply;   // NOLINT(readability-identifier-naming): the library's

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

    void BeatRelay(const RelayRecord& relay, std::chrono::milliseconds lifetime) override;
    std::vector<RelayRecord> Relays() override;

private:
    struct FreeReply {
        void operator()(redisReply* reply) const;
    };
    using Reply = std::unique_ptr<redisReply, FreeReply>;

    /// Under `_mutex`. Throws `std::runtime_error` when the server cannot be reached, after one attempt to reconnect.
    Reply Command(std::initializer_list<std::string_view> arguments);
    /// Sends all, then reads all the replies.
    std::vector<Reply> Pipeline(const std::vector<std::vector<std::string>>& commands);
    void Connect();

    std::string _host;
    int _port = 6379;
    std::mutex _mutex;
    redisContext* _context = nullptr;
};

} // namespace Services
