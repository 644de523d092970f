#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Services {

/// What the shared-data calls do, apart from how they travel: the data groups, which lapse unless kept alive, and the
/// byte blocks in them. Ids are random, issued here, and only ever keys of the tables. A block that was never finished
/// goes with its group. Every call throws `RefusedCall` for what it refuses. Safe on any thread.
class SharedDataStore {
public:
    /// A block on its way in, chunk by chunk, from the caller at `address`.
    struct Upload {
        std::string address;
        std::uint64_t serial = 0;
        std::string groupId;
    };
    /// A finished block, to be read from the start.
    struct Reading {
        std::int64_t size = 0;
        /// Puts the block's next piece, of 1 to `LargestPiece` bytes, in `piece` in place of what it held, whose room
        /// it may keep for a later piece; false when it cannot be read. It throws nothing.
        std::function<bool(std::string& piece)> next;
    };
    /// A download sends each piece as it comes, and so never holds a block whole.
    static constexpr std::int64_t LargestPiece = 4 << 20;

    virtual ~SharedDataStore() = default;

    /// For the caller at `address`, which holds at most so many at once.
    virtual std::string CreateGroup(int timeoutSeconds, const std::string& address = {}) = 0;
    virtual void KeepAlive(const std::string& groupId) = 0;
    /// Adds a chunk to `upload`; the last one finishes the block and gives its id. The first chunk names the group,
    /// and every later one must name the same. An address has only so many uploads under way at once, and neither its
    /// group nor the store grows past its limit.
    virtual std::optional<std::string> AddChunk(Upload& upload, const std::string& groupId, std::string_view chunk,
                                                bool isLast) = 0;
    /// Removes a block that will never be finished, such as one whose call was cut off.
    virtual void Abandon(const Upload& upload) = 0;
    virtual Reading Open(const std::string& dataId) = 0;
    /// The whole block.
    std::string Read(const std::string& dataId);
    virtual void Delete(const std::string& dataId) = 0;
    /// Removes the groups whose time is up, with their blocks; every call does it too.
    virtual void RemoveLapsed() = 0;

    virtual int GroupCount() = 0;
    /// Of every block, finished or not.
    virtual std::int64_t StoredBytes() = 0;
};

/// A day: longer would keep a school's store full of scans that nobody uses.
constexpr int LongestDataGroupTimeout = 24 * 60 * 60;

} // namespace Services
