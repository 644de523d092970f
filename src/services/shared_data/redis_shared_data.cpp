/*
 * Keeps data groups, their blocks and the blocks' pieces as Redis keys, and sweeps lapsed groups
 * before the work of each public call but `Abandon`. The sorted set of lapse moments decides
 * whether a group lives. An upload goes through `AddChunk` until its last chunk gives the block an
 * id, by which `Open` reads the pieces back. The commands share one connection under `_mutex`,
 * which is not recursive: methods ending in `Locked` expect the caller to hold it.
 */
#include "services/shared_data/redis_shared_data.h"

#include "engine/core/log.h"
#include "services/matchmaking/match_filters.h"
#include "services/matchmaking/match_store.h"

#include <fmt/format.h>
#include <hiredis/hiredis.h>

#include <charconv>
#include <future>

namespace Services {
namespace {

using Reason = RefusedCall::Reason;

/// A chunk is kept in pieces of at most this, each of which a download sends as it stands, so that its first piece
/// comes soon and the next is fetched while one goes out.
constexpr auto StoredPieceBytes = std::size_t(SharedDataStore::LargestPiece);
/// Group ids by the moment, in milliseconds of the epoch, at which each lapses.
constexpr std::string_view LapsesKey = "osmira:shared:lapses", SerialKey = "osmira:shared:serial",
                           BytesKey = "osmira:shared:bytes";

// A hash of the owner's address, the time-out in milliseconds and the bytes counted against the
// group.
std::string GroupKey(std::string_view id) {
    return fmt::format("osmira:shared:group:{}", id);
}
// A set of the serials of the group's blocks, finished or not, from which a sweep learns what to
// remove.
std::string GroupBlocksKey(std::string_view id) {
    return fmt::format("osmira:shared:group-blocks:{}", id);
}
std::string OwnerKey(std::string_view address) {
    return fmt::format("osmira:shared:owner:{}", address);
}
// A hash of the block's group, size and number of stored pieces, and of its id once the last chunk
// has come.
std::string BlockKey(std::uint64_t serial) {
    return fmt::format("osmira:shared:block:{}", serial);
}
std::string ChunkKey(std::uint64_t serial, std::int64_t index) {
    return fmt::format("osmira:shared:chunk:{}:{}", serial, index);
}
// Leads from the id that a client holds to the block's serial, and exists for finished blocks
// alone.
std::string DataKey(std::string_view id) {
    return fmt::format("osmira:shared:data:{}", id);
}

/// A number that a reply holds as text or as an integer; 0 for none.
std::int64_t NumberOf(const redisReply& reply) {
    if (reply.type == REDIS_REPLY_INTEGER) return reply.integer;
    std::int64_t number = 0;
    // Text that is no number leaves the 0 in place, as does a nil reply, so a counter not yet
    // written reads as 0.
    if (reply.type == REDIS_REPLY_STRING) std::from_chars(reply.str, reply.str + reply.len, number);
    return number;
}

} // namespace

// `_redis` reads the address from `_setup`, not from the moved-from parameter, so `_setup` must
// stay declared before it.
RedisSharedData::RedisSharedData(Setup setup) : _setup(std::move(setup)), _redis(_setup.address) {}

std::int64_t RedisSharedData::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(_setup.now().time_since_epoch()).count();
}

std::string RedisSharedData::CreateGroup(int timeoutSeconds, const std::string& address) {
    if (timeoutSeconds <= 0 || timeoutSeconds > LongestDataGroupTimeout)
        throw RefusedCall(Reason::Invalid, fmt::format("A data group's time-out is 1 to {} seconds, not {}",
                                                       LongestDataGroupTimeout, timeoutSeconds));
    const std::scoped_lock lock(_mutex);
    RemoveLapsedLocked();
    // The sweep above has taken lapsed groups out of this set, so they do not count. With a limit
    // of 3, a third group is made and a fourth refused.
    if (_redis.Command({"SCARD", OwnerKey(address)})->integer >= _setup.limits.groupsPerAddress) {
        Refusals().Refused(address, "more data groups");
        throw RefusedCall(Reason::Full, fmt::format("An address holds at most {} data groups at once",
                                                    _setup.limits.groupsPerAddress));
    }
    const std::int64_t timeoutMs = std::int64_t(timeoutSeconds) * 1000;
    std::string id;
    // HSETNX writes the owner only where the field is missing, so it claims the id in one step; an
    // id already in use gives 0 and another is drawn.
    do id = RandomSecret();
    while (_redis.Command({"HSETNX", GroupKey(id), "owner", address})->integer == 0);
    // The group counts as living only once ZADD has run, so its time-out and byte count are
    // written first. A time-out of 60 seconds is kept as 60000 and lapses at now + 60000.
    _redis.Pipeline({{"HSET", GroupKey(id), "timeout", std::to_string(timeoutMs), "bytes", "0"},
                     {"SADD", OwnerKey(address), id},
                     {"ZADD", std::string(LapsesKey), std::to_string(NowMs() + timeoutMs), id}});
    return id;
}

bool RedisSharedData::HasGroupLocked(const std::string& groupId) {
    const auto lapses = _redis.Command({"ZSCORE", LapsesKey, groupId});
    // A group whose moment is exactly now has lapsed, which agrees with the sweep, whose range
    // includes now.
    return lapses->type != REDIS_REPLY_NIL && std::stod(std::string(Text(*lapses))) > double(NowMs());
}

void RedisSharedData::KeepAlive(const std::string& groupId) {
    const std::scoped_lock lock(_mutex);
    RemoveLapsedLocked();
    if (!HasGroupLocked(groupId)) throw RefusedCall(Reason::NotFound, "There is no such data group, or it has lapsed");
    const std::int64_t timeoutMs = NumberOf(*_redis.Command({"HGET", GroupKey(groupId), "timeout"}));
    // The time-out runs anew from now and is not added to what was left: a group of 60 seconds
    // kept alive at second 50 lapses at second 110. XX changes only an entry that exists, so a
    // group that another process has just swept is not brought back.
    _redis.Command({"ZADD", LapsesKey, "XX", std::to_string(NowMs() + timeoutMs), groupId});
}

std::optional<RedisSharedData::Block> RedisSharedData::BlockLocked(std::uint64_t serial) {
    const auto fields = _redis.Command({"HMGET", BlockKey(serial), "group", "size", "chunks", "id"});
    // HMGET answers with a nil for each missing field. The group is written when the record is
    // made, so a nil there means that the block is gone.
    if (fields->elements != 4 || fields->element[0]->type == REDIS_REPLY_NIL) return std::nullopt;
    Block block{.groupId = std::string(Text(*fields->element[0])),
                .size = NumberOf(*fields->element[1]),
                .chunks = NumberOf(*fields->element[2])};
    if (fields->element[3]->type == REDIS_REPLY_STRING) block.id = Text(*fields->element[3]);
    return block;
}

std::optional<std::string> RedisSharedData::AddChunk(Upload& upload, const std::string& groupId, std::string_view chunk,
                                                     bool isLast) {
    const std::scoped_lock lock(_mutex);
    RemoveLapsedLocked();
    const Limits& limits = _setup.limits;
    // A serial of 0 marks an upload not yet begun, as INCR gives 1 first. The group is checked and
    // the upload counted only on this first chunk.
    if (upload.serial == 0) {
        if (!HasGroupLocked(groupId))
            throw RefusedCall(Reason::NotFound, "There is no such data group, or it has lapsed");
        if (_uploading[upload.address] >= limits.uploadsPerAddress) {
            Refusals().Refused(upload.address, "more uploads at once");
            throw RefusedCall(Reason::Full,
                              fmt::format("An address sends at most {} blocks at once", limits.uploadsPerAddress));
        }
        ++_uploading[upload.address];
        upload.serial = std::uint64_t(_redis.Command({"INCR", SerialKey})->integer);
        upload.groupId = groupId;
        const std::string serial = std::to_string(upload.serial);
        _redis.Pipeline({{"HSET", BlockKey(upload.serial), "group", groupId, "size", "0", "chunks", "0"},
                         {"SADD", GroupBlocksKey(groupId), serial}});
    } else if (groupId != upload.groupId) {
        throw RefusedCall(Reason::Invalid, "Every chunk of a block must name the same data group");
    }
    // A sweep that removes the block meanwhile, from any process, makes the transaction fail.
    const std::string key = BlockKey(upload.serial);
    // The watch must come before the block is read: a removal between the two would otherwise go
    // unseen, and the chunk would be written for a block that no longer exists.
    _redis.Command({"WATCH", key});
    // A watch lasts on the connection until EXEC or UNWATCH, so a refusal that left it standing
    // could fail another upload's transaction.
    const auto unwatched = [&](RefusedCall refusal) {
        _redis.Command({"UNWATCH"});
        return refusal;
    };
    const std::optional<Block> block = BlockLocked(upload.serial);
    if (!block) throw unwatched(RefusedCall(Reason::NotFound, "The block's data group has lapsed"));
    const auto size = std::int64_t(chunk.size());
    // Reaching a limit exactly is allowed; only a chunk that would pass it is refused, before
    // anything of it is stored.
    if (block->size + size > _setup.maxBlockBytes)
        throw unwatched(RefusedCall(Reason::Full, fmt::format("A block holds at most {} bytes", _setup.maxBlockBytes)));
    const std::int64_t inGroup = NumberOf(*_redis.Command({"HGET", GroupKey(groupId), "bytes"})),
                       inAll = NumberOf(*_redis.Command({"GET", BytesKey}));
    if (inGroup + size > limits.bytesPerGroup) {
        Refusals().Refused(upload.address, "a data group's growth past its limit");
        throw unwatched(
            RefusedCall(Reason::Full, fmt::format("A data group holds at most {} bytes", limits.bytesPerGroup)));
    }
    if (inAll + size > limits.diskBytes) {
        Refusals().Refused(upload.address, "shared data past the store's limit");
        throw unwatched(RefusedCall(Reason::Full, "The shared data is full"));
    }
    std::string id;
    if (isLast) id = RandomSecret();
    // From here to EXEC the server only queues the commands, so the pieces, the sizes and the
    // counters change together or not at all.
    _redis.Command({"MULTI"});
    if (size > 0) {
        std::int64_t stored = block->chunks;
        // Piece numbers run on from those already stored. Were a piece 4 bytes, a chunk of 10
        // after two stored pieces would become pieces 2, 3 and 4, of 4, 4 and 2 bytes.
        for (std::size_t at = 0; at < chunk.size(); at += StoredPieceBytes)
            _redis.Command({"SET", ChunkKey(upload.serial, stored++), chunk.substr(at, StoredPieceBytes)});
        _redis.Command({"HSET", key, "size", std::to_string(block->size + size), "chunks", std::to_string(stored)});
        _redis.Command({"HINCRBY", GroupKey(groupId), "bytes", std::to_string(size)});
        _redis.Command({"INCRBY", BytesKey, std::to_string(size)});
    }
    // An empty last chunk stores no piece but still finishes the block. The id is set in the same
    // transaction as the last bytes, so no reader can open a block that lacks them.
    if (isLast) {
        _redis.Command({"HSET", key, "id", id});
        _redis.Command({"SET", DataKey(id), std::to_string(upload.serial)});
    }
    // EXEC answers with nil instead of an array when the watched record has changed. It also ends
    // the watch, so no UNWATCH is needed here.
    if (_redis.Command({"EXEC"})->type != REDIS_REPLY_ARRAY)
        throw RefusedCall(Reason::NotFound, "The block's data group has lapsed");
    if (!isLast) return std::nullopt;
    EndUploadLocked(upload);
    return id;
}

void RedisSharedData::EndUploadLocked(const Upload& upload) {
    // An address leaves the map with its last upload: a count of 2 becomes 1 and stays, a count of
    // 1 becomes 0 and is erased.
    if (const auto found = _uploading.find(upload.address); found != _uploading.end() && --found->second <= 0)
        _uploading.erase(found);
}

void RedisSharedData::Abandon(const Upload& upload) {
    if (upload.serial == 0) return;
    const std::scoped_lock lock(_mutex);
    const std::optional<Block> block = BlockLocked(upload.serial);
    // A block with an id is finished: `AddChunk` has already ended its count, and the data must
    // stay.
    if (block && !block->id.empty()) return;
    // The count ends even where a sweep has removed the block already, or the address would keep a
    // place taken for good.
    EndUploadLocked(upload);
    if (block) RemoveBlockLocked(upload.serial);
}

std::uint64_t RedisSharedData::FinishedLocked(const std::string& dataId) {
    const auto serial = _redis.Command({"GET", DataKey(dataId)});
    if (dataId.empty() || serial->type != REDIS_REPLY_STRING)
        throw RefusedCall(Reason::NotFound, "There is no such data, or its group has lapsed");
    return std::uint64_t(NumberOf(*serial));
}

SharedDataStore::Reading RedisSharedData::Open(const std::string& dataId) {
    std::optional<Block> block;
    std::uint64_t serial = 0;
    {
        // The lock covers only the lookup. Each piece takes it again in `PieceOf`, so other calls
        // can run between the pieces of a long download.
        const std::scoped_lock lock(_mutex);
        RemoveLapsedLocked();
        serial = FinishedLocked(dataId);
        block = BlockLocked(serial);
    }
    if (!block) throw RefusedCall(Reason::NotFound, "There is no such data, or its group has lapsed");
    // Each piece is fetched while the one before goes out, into the room of a piece that has gone, so that the store
    // and the connection are busy at once and no piece is copied on its way.
    struct Cursor {
        std::int64_t next = 0;
        std::future<std::optional<std::string>> coming;
    };
    // A future can only be moved, so the cursor sits behind a shared pointer, which keeps the
    // reading's function copyable. The fetches use `this`, so the store must outlive the reading.
    auto cursor = std::make_shared<Cursor>();
    const auto fetch = [this, serial, pieces = block->chunks](Cursor& cursor, std::string room) {
        // After the last piece nothing is started, and `coming` stays invalid after its `get`,
        // which ends the reading. A block of 3 pieces gives true three times, then false; one
        // without pieces gives false at once.
        if (cursor.next < pieces)
            cursor.coming =
                std::async(std::launch::async, [this, serial, index = cursor.next++, room = std::move(room)]() mutable {
                    return PieceOf(serial, index, std::move(room));
                });
    };
    fetch(*cursor, {});
    Reading reading{.size = block->size, .next = {}};
    reading.next = [cursor, fetch](std::string& piece) {
        if (!cursor->coming.valid()) return false;
        std::optional<std::string> fetched;
        try {
            // Waits for the piece under way and rethrows what its thread threw. A failure returns
            // false just as the end does, so only the bytes received against `size` tell them
            // apart.
            fetched = cursor->coming.get();
        } catch (const std::exception& failed) {
            Engine::Log::Warning("A block of shared data cannot be read from the store: {}", failed.what());
            return false;
        }
        // A piece removed meanwhile has gone with its block.
        if (!fetched) return false;
        // The caller receives the fetched piece, and its old buffer, now in `fetched`, becomes the
        // room for the next one.
        piece.swap(*fetched);
        fetch(*cursor, std::move(*fetched));
        return true;
    };
    return reading;
}

std::optional<std::string> RedisSharedData::PieceOf(std::uint64_t serial, std::int64_t index, std::string room) {
    const std::scoped_lock lock(_mutex);
    if (!_redis.GetInto(ChunkKey(serial, index), room)) return std::nullopt;
    return room;
}

void RedisSharedData::Delete(const std::string& dataId) {
    const std::scoped_lock lock(_mutex);
    RemoveLapsedLocked();
    RemoveBlockLocked(FinishedLocked(dataId));
}

void RedisSharedData::RemoveLapsed() {
    const std::scoped_lock lock(_mutex);
    RemoveLapsedLocked();
}

void RedisSharedData::RemoveLapsedLocked() {
    // The range includes now and covers the groups of every process, not only those made through
    // this one.
    const auto lapsed = _redis.Command({"ZRANGEBYSCORE", LapsesKey, "-inf", std::to_string(NowMs())});
    for (std::size_t i = 0; i < lapsed->elements; ++i) {
        const std::string groupId(Text(*lapsed->element[i]));
        // Of several processes that sweep at once, the one whose removal counts removes the rest.
        if (_redis.Command({"ZREM", LapsesKey, groupId})->integer == 0) continue;
        // The blocks go before the set that lists them, and the owner is read before the group's
        // hash is deleted, as neither could be found afterwards.
        const auto blocks = _redis.Command({"SMEMBERS", GroupBlocksKey(groupId)});
        for (std::size_t b = 0; b < blocks->elements; ++b)
            RemoveBlockLocked(std::uint64_t(NumberOf(*blocks->element[b])));
        const auto owner = _redis.Command({"HGET", GroupKey(groupId), "owner"});
        _redis.Pipeline({{"SREM", OwnerKey(owner->type == REDIS_REPLY_STRING ? Text(*owner) : ""), groupId},
                         {"DEL", GroupKey(groupId), GroupBlocksKey(groupId)}});
    }
}

void RedisSharedData::RemoveBlockLocked(std::uint64_t serial) {
    // The record is read before it is deleted, as it alone tells how many pieces there are, their
    // size and the id.
    const std::optional<Block> block = BlockLocked(serial);
    // DEL gives 1 to a single caller, so two processes removing the same block do not take its
    // bytes off twice.
    if (!block || _redis.Command({"DEL", BlockKey(serial)})->integer == 0) return;
    std::vector<std::vector<std::string>> commands{{"DEL"}};
    for (std::int64_t i = 0; i < block->chunks; ++i) commands[0].push_back(ChunkKey(serial, i));
    if (!block->id.empty()) commands[0].push_back(DataKey(block->id));
    // A block without pieces or an id leaves a DEL without keys, which Redis answers with an
    // error, so it is dropped.
    if (commands[0].size() == 1) commands.clear();
    commands.push_back({"DECRBY", std::string(BytesKey), std::to_string(block->size)});
    commands.push_back({"SREM", GroupBlocksKey(block->groupId), std::to_string(serial)});
    // Only a group that is still there counts the bytes; one that has gone takes its count with it.
    if (HasGroupLocked(block->groupId))
        commands.push_back({"HINCRBY", GroupKey(block->groupId), "bytes", std::to_string(-block->size)});
    _redis.Pipeline(commands);
}

int RedisSharedData::GroupCount() {
    const std::scoped_lock lock(_mutex);
    RemoveLapsedLocked();
    // After the sweep the set holds the living groups of all processes.
    return int(_redis.Command({"ZCARD", LapsesKey})->integer);
}

std::int64_t RedisSharedData::StoredBytes() {
    const std::scoped_lock lock(_mutex);
    RemoveLapsedLocked();
    return NumberOf(*_redis.Command({"GET", BytesKey}));
}

} // namespace Services
