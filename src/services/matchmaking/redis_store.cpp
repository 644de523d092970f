#include "services/matchmaking/redis_store.h"

#include <hiredis/hiredis.h>

#include <charconv>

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

std::string_view Text(const redisReply& reply) {
    return {reply.str, std::size_t(reply.len)};
}

std::optional<Match> Parse(const redisReply& reply) {
    if (reply.type != REDIS_REPLY_STRING) return std::nullopt;
    Match match;
    if (!match.ParseFromArray(reply.str, int(reply.len))) return std::nullopt;
    return match;
}

} // namespace

void RedisStore::FreeReply::operator()(redisReply* reply) const {
    freeReplyObject(reply);
}

RedisStore::RedisStore(const std::string& address) {
    const std::string_view rest = std::string_view(address).substr(std::string_view("redis://").size());
    const auto colon = rest.rfind(':');
    _host = std::string(rest.substr(0, colon));
    if (colon != std::string_view::npos) {
        const std::string_view port = rest.substr(colon + 1);
        if (std::from_chars(port.data(), port.data() + port.size(), _port).ec != std::errc() || _port <= 0 ||
            _port > 65535)
            throw std::invalid_argument(fmt::format("The store \"{}\" has no port that can be used", address));
    }
    if (_host.empty()) throw std::invalid_argument(fmt::format("The store \"{}\" names no host", address));
    const std::scoped_lock lock(_mutex);
    Connect();
}

RedisStore::~RedisStore() {
    if (_context) redisFree(_context);
}

void RedisStore::Connect() {
    if (_context) redisFree(_context);
    _context = redisConnectWithTimeout(_host.c_str(), _port, timeval{.tv_sec = 5, .tv_usec = 0});
    if (!_context || _context->err) {
        const std::string problem = _context ? _context->errstr : "no memory";
        if (_context) redisFree(_context);
        _context = nullptr;
        throw std::runtime_error(fmt::format("Redis at {}:{} does not answer: {}", _host, _port, problem));
    }
    const timeval timeout{.tv_sec = 5, .tv_usec = 0};
    redisSetTimeout(_context, timeout);
}

RedisStore::Reply RedisStore::Command(std::initializer_list<std::string_view> arguments) {
    std::vector<const char*> texts;
    std::vector<std::size_t> lengths;
    for (const std::string_view argument : arguments) {
        texts.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    for (int attempt = 0;; ++attempt) {
        if (!_context) Connect();
        Reply reply(
            static_cast<redisReply*>(redisCommandArgv(_context, int(texts.size()), texts.data(), lengths.data())));
        if (reply && reply->type == REDIS_REPLY_ERROR)
            throw std::runtime_error(fmt::format("Redis refused {}: {}", *arguments.begin(), Text(*reply)));
        if (reply) return reply;
        const std::string problem = _context->errstr;
        redisFree(_context);
        _context = nullptr;
        if (attempt > 0) throw std::runtime_error(fmt::format("Redis at {}:{} failed: {}", _host, _port, problem));
    }
}

std::vector<RedisStore::Reply> RedisStore::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    if (!_context) Connect();
    for (const auto& command : commands) {
        std::vector<const char*> texts;
        std::vector<std::size_t> lengths;
        for (const std::string& argument : command) {
            texts.push_back(argument.data());
            lengths.push_back(argument.size());
        }
        redisAppendCommandArgv(_context, int(texts.size()), texts.data(), lengths.data());
    }
    std::vector<Reply> replies;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        void* reply = nullptr;
        if (redisGetReply(_context, &reply) != REDIS_OK) {
            const std::string problem = _context->errstr;
            redisFree(_context);
            _context = nullptr;
            throw std::runtime_error(fmt::format("Redis at {}:{} failed: {}", _host, _port, problem));
        }
        replies.emplace_back(static_cast<redisReply*>(reply));
    }
    return replies;
}

void RedisStore::Create(Match& match) {
    const std::scoped_lock lock(_mutex);
    for (;;) {
        match.set_id(RandomId());
        const std::string id = std::to_string(match.id());
        if (Command({"SET", MatchKey(id), match.SerializeAsString(), "PX", MatchLifetimeMs, "NX"})->type ==
            REDIS_REPLY_NIL)
            continue;
        const auto order = Command({"INCR", CreatedKey});
        Command({"ZADD", OrderKey, std::to_string(order->integer), id});
        return;
    }
}

std::optional<Match> RedisStore::Find(std::uint64_t id) {
    const std::scoped_lock lock(_mutex);
    return Parse(*Command({"GET", MatchKey(id)}));
}

std::optional<Match> RedisStore::Update(std::uint64_t id, const Change& change) {
    const std::string key = MatchKey(id);
    const std::scoped_lock lock(_mutex);
    for (int attempt = 0; attempt < MaxTransactionAttempts; ++attempt) {
        Command({"WATCH", key});
        std::optional<Match> match = Parse(*Command({"GET", key}));
        if (!match) {
            Command({"UNWATCH"});
            return std::nullopt;
        }
        try {
            change(*match);
        } catch (...) {
            Command({"UNWATCH"});
            throw;
        }
        Command({"MULTI"});
        Command({"SET", key, match->SerializeAsString(), "KEEPTTL"});
        if (Command({"EXEC"})->type == REDIS_REPLY_ARRAY) return match;
    }
    throw std::runtime_error(fmt::format("The match {} changed too often to be changed", id));
}

bool RedisStore::Remove(std::uint64_t id) {
    const std::scoped_lock lock(_mutex);
    const bool removed = Command({"DEL", MatchKey(id)})->integer > 0;
    Command({"ZREM", OrderKey, std::to_string(id)});
    return removed;
}

std::vector<Match> RedisStore::List(std::span<const Filter> filters, int page, int perPage) {
    std::vector<Match> result;
    std::vector<std::string> gone;
    const std::scoped_lock lock(_mutex);
    std::int64_t skip = std::int64_t(page) * perPage;
    // A batch of ids at a time, in the order of creation, until the page is full.
    for (std::size_t start = 0; std::ssize(result) < perPage; start += ListBatch) {
        const auto order = Command({"ZRANGE", OrderKey, std::to_string(start), std::to_string(start + ListBatch - 1)});
        if (order->elements == 0) break;
        std::vector<std::vector<std::string>> get{{"MGET"}};
        std::vector<std::string_view> ids;
        for (std::size_t i = 0; i < order->elements; ++i) {
            ids.push_back(Text(*order->element[i]));
            get[0].push_back(MatchKey(ids.back()));
        }
        const auto replies = Pipeline(get);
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
    for (const std::string& id : gone) Command({"ZREM", OrderKey, id});
    return result;
}

void RedisStore::KeepAlive(std::span<const std::uint64_t> ids, std::span<const std::string> tickets) {
    std::vector<std::vector<std::string>> commands;
    for (const std::uint64_t id : ids) commands.push_back({"PEXPIRE", MatchKey(id), std::string(MatchLifetimeMs)});
    for (const std::string& ticket : tickets)
        commands.push_back({"PEXPIRE", SessionKey(ticket), std::string(MatchLifetimeMs)});
    const std::scoped_lock lock(_mutex);
    if (!commands.empty()) Pipeline(commands);
}

void RedisStore::AddSession(const std::string& ticket) {
    const std::scoped_lock lock(_mutex);
    Command({"SET", SessionKey(ticket), "1", "PX", MatchLifetimeMs});
}

void RedisStore::RemoveSession(const std::string& ticket) {
    const std::scoped_lock lock(_mutex);
    Command({"DEL", SessionKey(ticket)});
}

bool RedisStore::HasSession(const std::string& ticket) {
    const std::scoped_lock lock(_mutex);
    return Command({"EXISTS", SessionKey(ticket)})->integer == 1;
}

void RedisStore::BeatRelay(const RelayRecord& relay, std::chrono::milliseconds lifetime) {
    const std::scoped_lock lock(_mutex);
    Command({"SET", RelayKey(relay.address), "1", "PX", std::to_string(std::max<std::int64_t>(lifetime.count(), 1))});
    Command({"ZADD", RelaysKey, std::to_string(relay.rooms), relay.address});
}

std::vector<RelayRecord> RedisStore::Relays() {
    std::vector<RelayRecord> relays;
    const std::scoped_lock lock(_mutex);
    const auto listed = Command({"ZRANGE", RelaysKey, "0", "-1", "WITHSCORES"});
    std::vector<std::vector<std::string>> checks;
    for (std::size_t i = 0; i + 1 < listed->elements; i += 2)
        checks.push_back({"EXISTS", RelayKey(Text(*listed->element[i]))});
    const auto present = Pipeline(checks);
    for (std::size_t i = 0; i < present.size(); ++i) {
        const std::string address(Text(*listed->element[2 * i]));
        if (present[i]->integer == 0)
            Command({"ZREM", RelaysKey, address});
        else
            relays.push_back({address, std::atoi(std::string(Text(*listed->element[2 * i + 1])).c_str())});
    }
    return relays;
}

} // namespace Services
