#pragma once

#include "engine/core/files.h"
#include "services/matchmaking/match_filters.h"
#include "services/server/limits.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>

namespace Services {

/// What the shared-data calls do, apart from how they travel: the data groups, which lapse unless kept alive, and the
/// byte blocks in them, each in a file of the data folder. Ids are random, issued here, and only ever keys of the
/// tables: a file is named by a number of this process's own. A block that was never finished goes with its group.
/// Every call throws `RefusedCall` for what it refuses. Safe on any thread.
class SharedDataTable {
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

    /// A block on its way in, chunk by chunk, from the caller at `address`.
    struct Upload {
        std::string address;
        std::uint64_t serial = 0;
        std::string groupId;
    };

    explicit SharedDataTable(Setup setup);
    ~SharedDataTable();

    /// For the caller at `address`, which holds at most so many at once.
    std::string CreateGroup(int timeoutSeconds, const std::string& address = {});
    void KeepAlive(const std::string& groupId);
    /// Adds a chunk to `upload`; the last one finishes the block and gives its id. The first chunk names the group,
    /// and every later one must name the same. An address has only so many uploads under way at once, and neither its
    /// group nor the disk grows past its limit.
    std::optional<std::string> AddChunk(Upload& upload, const std::string& groupId, std::string_view chunk,
                                        bool isLast);
    /// Removes a block that will never be finished, such as one whose call was cut off.
    void Abandon(const Upload& upload);
    /// A finished block, to be read from the start. It can still be read when the block is deleted meanwhile.
    struct Reading {
        std::ifstream file;
        std::int64_t size = 0;
    };
    Reading Open(const std::string& dataId);
    /// The whole block.
    std::string Read(const std::string& dataId);
    void Delete(const std::string& dataId);
    /// Removes the groups whose time is up, with their blocks; every call does it too.
    void RemoveLapsed();

    int GroupCount();
    /// Of every block, finished or not.
    std::int64_t StoredBytes();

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
