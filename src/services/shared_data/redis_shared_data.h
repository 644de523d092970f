#pragma once

#include "services/matchmaking/redis_connection.h"
#include "services/server/limits.h"
#include "services/shared_data/shared_data_store.h"

#include <chrono>
#include <map>
#include <mutex>

namespace Services {

/// The shared data in a Redis server, which several service processes share, so that a block uploaded through one
/// downloads through any other, and a group that one keeps alive lives on every one. A group's time is kept as the
/// moment it lapses, in a sorted set, so that whichever process sweeps first removes it with its blocks; a block's
/// chunks are kept in keys of a few megabytes each. Uploads under way are counted by the process that takes them.
class RedisSharedData final : public SharedDataStore {
public:
    using Clock = std::chrono::system_clock;
    struct Setup {
        /// "redis://HOST:PORT".
        std::string address;
        std::int64_t maxBlockBytes = std::int64_t(1) << 30;
        /// `diskBytes` bounds what the store holds in all, of every process.
        Limits limits;
        /// Shared by the processes, which read the time of their machines: keep their clocks set.
        std::function<Clock::time_point()> now = [] { return Clock::now(); };
    };

    /// Throws `std::runtime_error` if the server does not answer.
    explicit RedisSharedData(Setup setup);

    std::string CreateGroup(int timeoutSeconds, const std::string& address = {}) override;
    void KeepAlive(const std::string& groupId) override;
    std::optional<std::string> AddChunk(Upload& upload, const std::string& groupId, std::string_view chunk,
                                        bool isLast) override;
    void Abandon(const Upload& upload) override;
    /// A block deleted while it is read fails the reading.
    Reading Open(const std::string& dataId) override;
    void Delete(const std::string& dataId) override;
    void RemoveLapsed() override;

    int GroupCount() override;
    std::int64_t StoredBytes() override;

private:
    struct Block {
        std::string groupId;
        std::int64_t size = 0, chunks = 0;
        /// Empty until the last chunk has come.
        std::string id;
    };

    std::int64_t NowMs() const;
    void RemoveLapsedLocked();
    /// Whoever removes the block's record removes the rest of it, and counts its bytes out.
    void RemoveBlockLocked(std::uint64_t serial);
    std::optional<Block> BlockLocked(std::uint64_t serial);
    std::uint64_t FinishedLocked(const std::string& dataId);
    /// Whether the group is there, and has not lapsed.
    bool HasGroupLocked(const std::string& groupId);
    void EndUploadLocked(const Upload& upload);
    /// A stored piece of a block, in the room of `room`; nothing for a piece that has gone.
    std::optional<std::string> PieceOf(std::uint64_t serial, std::int64_t index, std::string room);

    Setup _setup;
    std::mutex _mutex;
    RedisConnection _redis;
    /// The uploads under way through this process, by address.
    std::map<std::string, int> _uploading;
};

} // namespace Services
