/*
 * Keeps matches, sessions and relays as Redis keys that expire, so that what a dead process leaves
 * behind goes by itself: `KeepAlive` and `BeatRelay` push the expiry on, and a missing key means
 * gone. Members of a sorted set do not expire with those keys, so the lists of matches and relays
 * can name dead entries, which `List` and `Relays` drop. Methods hold `_mutex` over their whole
 * exchange, since one connection carries the commands of all threads and a transaction's state
 * belongs to that connection.
 */
#include "services/matchmaking/redis_store.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <cstdlib>

namespace Services {
namespace {

constexpr std::string_view OrderKey = "osmira:matches", CreatedKey = "osmira:created", RelaysKey = "osmira:relays";
/// How long a match outlives the last sign of life of the process that holds its creator's session.
constexpr std::string_view MatchLifetimeMs = "60000";
constexpr int MaxTransactionAttempts = 32;
/// Keys per MGET while listing, so that no reply grows without bound.
constexpr std::size_t ListBatch = 1000;

std::string MatchKey(std::string_view id) {
    return fmt::format("osmira:match:{}", id);
}
std::string MatchKey(std::uint64_t id) {
    return MatchKey(std::to_string(id));
}
std::string RelayKey(std::string_view address) {
    return fmt::format("osmira:relay:{}", address);
}
std::string SessionKey(std::string_view ticket) {
    return fmt::format("osmira:session:{}", Digest(ticket));
}
/// The set of the matches that a session is in, which lives as long as the session's key.
std::string InKey(std::string_view ticket) {
    return fmt::format("osmira:session-in:{}", Digest(ticket));
}

// Nothing for the nil that Redis answers for a missing or expired key, and nothing for bytes that
// are no `Match`; callers treat both as a match that is gone.
std::optional<Match> Parse(const redisReply& reply) {
    if (reply.type != REDIS_REPLY_STRING) return std::nullopt;
    Match match;
    if (!match.ParseFromArray(reply.str, int(reply.len))) return std::nullopt;
    return match;
}

} // namespace

RedisStore::RedisStore(const std::string& address) : _redis(address) {}

RedisStore::~RedisStore() = default;

// NX makes a taken id answer nil, so another is drawn. Value and lifetime go in one command, so no
// match is stored without an expiry.
void RedisStore::Create(Match& match) {
    const std::scoped_lock lock(_mutex);
    for (;;) {
        match.set_id(RandomId());
        const std::string id = std::to_string(match.id());
        if (_redis.Command({"SET", MatchKey(id), match.SerializeAsString(), "PX", MatchLifetimeMs, "NX"})->type ==
            REDIS_REPLY_NIL)
            continue;
        // INCR hands each number out once across all processes, so creations get distinct scores.
        // The id is listed only after its key exists; the other way round, a `List` in another
        // process could find it without a key and drop it.
        const auto order = _redis.Command({"INCR", CreatedKey});
        _redis.Command({"ZADD", OrderKey, std::to_string(order->integer), id});
        return;
    }
}

std::optional<Match> RedisStore::Find(std::uint64_t id) {
    const std::scoped_lock lock(_mutex);
    return Parse(*_redis.Command({"GET", MatchKey(id)}));
}

// After WATCH, EXEC answers nil instead of an array when another client has written the key, and
// the loop starts again from a fresh read. So `change` may run up to 32 times, each time on a
// newly read match. It runs with `_mutex` held and must not call the store, which would lock it
// again.
std::optional<Match> RedisStore::Update(std::uint64_t id, const Change& change) {
    const std::string key = MatchKey(id);
    const std::scoped_lock lock(_mutex);
    for (int attempt = 0; attempt < MaxTransactionAttempts; ++attempt) {
        _redis.Command({"WATCH", key});
        std::optional<Match> match = Parse(*_redis.Command({"GET", key}));
        if (!match) {
            _redis.Command({"UNWATCH"});
            return std::nullopt;
        }
        try {
            change(*match);
        } catch (...) {
            _redis.Command({"UNWATCH"});
            throw;
        }
        _redis.Command({"MULTI"});
        // A plain SET would clear the expiry; KEEPTTL leaves the remaining life as it was, so a
        // change is no sign of life.
        _redis.Command({"SET", key, match->SerializeAsString(), "KEEPTTL"});
        if (_redis.Command({"EXEC"})->type == REDIS_REPLY_ARRAY) return match;
    }
    throw std::runtime_error(fmt::format("The match {} changed too often to be changed", id));
}

bool RedisStore::Remove(std::uint64_t id) {
    const std::scoped_lock lock(_mutex);
    const bool removed = _redis.Command({"DEL", MatchKey(id)})->integer > 0;
    _redis.Command({"ZREM", OrderKey, std::to_string(id)});
    return removed;
}

// `skip` counts down only on matches that pass the filters. Page 2 of 10 starts with `skip` at 20:
// the first 20 that pass bring it to 0, and the 21st is the first returned.
std::vector<Match> RedisStore::List(std::span<const Filter> filters, int page, int perPage) {
    std::vector<Match> result;
    // Removed only after the loop, as a removal moves the later ids down a rank and the next range
    // would pass over some.
    std::vector<std::string> gone;
    const std::scoped_lock lock(_mutex);
    std::int64_t skip = std::int64_t(page) * perPage;
    // A batch of ids at a time, in the order of creation, until the page is full.
    for (std::size_t start = 0; std::ssize(result) < perPage; start += ListBatch) {
        const auto order =
            _redis.Command({"ZRANGE", OrderKey, std::to_string(start), std::to_string(start + ListBatch - 1)});
        if (order->elements == 0) break;
        std::vector<std::vector<std::string>> get{{"MGET"}};
        std::vector<std::string_view> ids;
        for (std::size_t i = 0; i < order->elements; ++i) {
            ids.push_back(Text(*order->element[i]));
            get[0].push_back(MatchKey(ids.back()));
        }
        // MGET answers in the order of its keys, so element i belongs to `ids[i]`. The ids are
        // views into `order`, which ends with this batch; hence `gone` takes copies.
        const auto replies = _redis.Pipeline(get);
        for (std::size_t i = 0; i < ids.size() && std::ssize(result) < perPage; ++i) {
            const std::optional<Match> match = Parse(*replies[0]->element[i]);
            if (!match)
                gone.emplace_back(ids[i]);
            else if (PassesAll(*match, filters) && skip-- <= 0)
                result.push_back(*match);
        }
        if (order->elements < ListBatch) break;
    }
    // What a dead process left behind, which Redis forgot.
    for (const std::string& id : gone) _redis.Command({"ZREM", OrderKey, id});
    return result;
}

void RedisStore::KeepAlive(std::span<const std::uint64_t> ids, std::span<const std::string> tickets) {
    std::vector<std::vector<std::string>> commands;
    // PEXPIRE does nothing to a key that is gone, so an expired match or session is not brought
    // back.
    for (const std::uint64_t id : ids) commands.push_back({"PEXPIRE", MatchKey(id), std::string(MatchLifetimeMs)});
    for (const std::string& ticket : tickets)
        for (const std::string& key : {SessionKey(ticket), InKey(ticket)})
            commands.push_back({"PEXPIRE", key, std::string(MatchLifetimeMs)});
    const std::scoped_lock lock(_mutex);
    if (!commands.empty()) _redis.Pipeline(commands);
}

void RedisStore::AddSession(const std::string& ticket) {
    const std::scoped_lock lock(_mutex);
    _redis.Command({"SET", SessionKey(ticket), "1", "PX", MatchLifetimeMs});
}

void RedisStore::RemoveSession(const std::string& ticket) {
    const std::scoped_lock lock(_mutex);
    _redis.Command({"DEL", SessionKey(ticket), InKey(ticket)});
}

bool RedisStore::HasSession(const std::string& ticket) {
    const std::scoped_lock lock(_mutex);
    return _redis.Command({"EXISTS", SessionKey(ticket)})->integer == 1;
}

void RedisStore::EnterMatch(const std::string& ticket, std::uint64_t match) {
    const std::scoped_lock lock(_mutex);
    // SADD creates the set without an expiry, so the lifetime has to follow it.
    _redis.Pipeline(
        {{"SADD", InKey(ticket), std::to_string(match)}, {"PEXPIRE", InKey(ticket), std::string(MatchLifetimeMs)}});
}

void RedisStore::LeaveMatch(const std::string& ticket, std::uint64_t match) {
    const std::scoped_lock lock(_mutex);
    _redis.Command({"SREM", InKey(ticket), std::to_string(match)});
}

bool RedisStore::InOneMatch(const std::string& ticket, const std::string& other) {
    const std::scoped_lock lock(_mutex);
    // A missing set counts as empty, so a ticket without matches shares none.
    return _redis.Command({"SINTER", InKey(ticket), InKey(other)})->elements > 0;
}

void RedisStore::BeatRelay(const RelayRecord& relay, std::chrono::milliseconds lifetime) {
    const std::scoped_lock lock(_mutex);
    // PX refuses 0, hence at least 1 millisecond.
    _redis.Command(
        {"SET", RelayKey(relay.address), "1", "PX", std::to_string(std::max<std::int64_t>(lifetime.count(), 1))});
    _redis.Command({"ZADD", RelaysKey, std::to_string(relay.rooms), relay.address});
}

std::vector<RelayRecord> RedisStore::Relays() {
    std::vector<RelayRecord> relays;
    const std::scoped_lock lock(_mutex);
    const auto listed = _redis.Command({"ZRANGE", RelaysKey, "0", "-1", "WITHSCORES"});
    std::vector<std::vector<std::string>> checks;
    // WITHSCORES returns address and rooms in turn: relay i has its address at 2 * i and its rooms
    // at 2 * i + 1, fewest rooms first.
    for (std::size_t i = 0; i + 1 < listed->elements; i += 2)
        checks.push_back({"EXISTS", RelayKey(Text(*listed->element[i]))});
    const auto present = _redis.Pipeline(checks);
    for (std::size_t i = 0; i < present.size(); ++i) {
        const std::string address(Text(*listed->element[2 * i]));
        if (present[i]->integer == 0)
            _redis.Command({"ZREM", RelaysKey, address});
        else
            relays.push_back({address, std::atoi(std::string(Text(*listed->element[2 * i + 1])).c_str())});
    }
    return relays;
}

} // namespace Services
