#pragma once

#include "engine/core/files.h"
#include "services/matchmaking/match_filters.h"
#include "services/server/limits.h"
#include "services/shared_data/shared_data_store.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>

namespace Services {

/// The shared data of one process, each block in a file of the data folder, named by a number of this process's own.
class SharedDataTable final : public SharedDataStore {
public:
    using Clock = std::chrono::steady_clock;
    struct Setup {
        /// Holds the blocks' files; what it held before is removed, since no id can reach it any more.
        Engine::Path folder;
        /// A larger block is refused, and a client may hold one whole in memory.
        std::int64_t maxBlockBytes = std::int64_t(1) << 30;
        /// Of groups and uploads per address, and of bytes per group and in all.
        Limits limits;
        std::function<Clock::time_point()> now = [] { return Clock::now(); };
    };

    explicit SharedDataTable(Setup setup);
    ~SharedDataTable();

    std::string CreateGroup(int timeoutSeconds, const std::string& address = {}) override;
    void KeepAlive(const std::string& groupId) override;
    std::optional<std::string> AddChunk(Upload& upload, const std::string& groupId, std::string_view chunk,
                                        bool isLast) override;
    void Abandon(const Upload& upload) override;
    /// It can still be read when the block is deleted meanwhile.
    Reading Open(const std::string& dataId) override;
    void Delete(const std::string& dataId) override;
    void RemoveLapsed() override;

    int GroupCount() override;
    std::int64_t StoredBytes() override;

private:
    struct Group {
        std::string owner;
        Clock::duration timeout;
        Clock::time_point lapses;
        std::set<std::uint64_t> blocks;
    };
    struct Block {
        std::string groupId;
        std::int64_t size = 0;
        /// Empty until the last chunk has come.
        std::string id;
    };

    Engine::Path FileOf(std::uint64_t serial) const;
    void RemoveLapsedLocked();
    void RemoveBlockLocked(std::uint64_t serial);
    void EndUploadLocked(const Upload& upload);
    Group& GroupOf(const std::string& groupId);
    std::uint64_t FinishedBlock(const std::string& dataId);

    Setup _setup;
    std::mutex _mutex;
    std::map<std::string, Group> _groups;
    std::map<std::uint64_t, Block> _blocks;
    std::map<std::string, std::uint64_t> _finished;
    /// The uploads under way, by address.
    std::map<std::string, int> _uploading;
    std::uint64_t _nextSerial = 1;
};

} // namespace Services
