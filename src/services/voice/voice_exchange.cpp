/*
 * Links the voice of several processes through one Redis server: sets, hashes and expiring keys
 * hold the state, and three topics carry changes and speech. Public calls share one command
 * connection under `_mutex`, while the thread in `Hear` keeps a second connection for its
 * subscription and passes what arrives to `Handle`, which calls the listener under
 * `_listenerMutex`. Each message starts with its sender's `_process`, by which a process skips its
 * own. Membership changes are stored first and published afterwards.
 */
#include "services/voice/voice_exchange.h"

#include "engine/core/log.h"

#include <fmt/format.h>
#include <hiredis/hiredis.h>
#include <poll.h>

#include <charconv>
#include <cstring>
#include <sstream>

namespace Services {
namespace {

constexpr std::string_view RosterTopic = "osmira:voice:roster", SpeechTopic = "osmira:voice:speech",
                           DepartureTopic = "osmira:voice:departures";
/// How often a process says that it is alive, and how long that holds.
constexpr auto BeatPeriod = std::chrono::seconds(2);
// Three beat periods, so that a late beat or two does not make a living process look dead.
constexpr std::string_view BeatLifetimeMs = "6000";
/// A session's matches are forgotten a day after the last change, also when its process dies.
constexpr std::string_view MembershipLifetimeMs = "86400000";

std::string MembersKey(std::uint64_t match, std::string_view channel) {
    return fmt::format("osmira:voice:members:{}:{}", match, channel);
}
// The set of matches that a session is in. The key carries the ticket's digest, not the ticket
// itself.
std::string InKey(std::string_view ticket) {
    return fmt::format("osmira:voice:in:{}", Digest(ticket));
}
// This key exists only while its process keeps renewing it, and `Live` asks for nothing else.
std::string ProcessKey(std::string_view process) {
    return fmt::format("osmira:voice:process:{}", process);
}

// Reads a decimal number at the start of the text. Empty text, text that starts with no digit and
// a number too large for T all give none: "300" is no uint8_t.
template <class T>
std::optional<T> NumberIn(std::string_view text) {
    T number{};
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc()) return std::nullopt;
    return number;
}

} // namespace

VoiceExchange::VoiceExchange(const std::string& address, MatchStore& store)
    : _store(store), _address(address), _redis(address) {
    // Set before the thread starts and not changed afterwards, which is why `Speak` and `Handle`
    // read it without a lock.
    _speechKey = SharedKey("speech");
    // The first beat comes before any member can be stored, so that others do not take this
    // process's members for a dead one's.
    _redis.Command({"SET", ProcessKey(_process), "1", "PX", BeatLifetimeMs});
    _hearing = std::thread([this] { Hear(); });
}

VoiceExchange::~VoiceExchange() {
    _stopping = true;
    // Joined before the key is deleted, since a later beat from that thread would set it again.
    // `Hear` looks at `_stopping` between waits of about 100 ms.
    _hearing.join();
    const std::scoped_lock lock(_mutex);
    // Without this, others would count the process as live until its last beat runs out, up to 6
    // seconds later.
    Engine::Log::Guarded("Saying that the voice stops", [&] { _redis.Command({"DEL", ProcessKey(_process)}); });
}

VoicePacket::Key VoiceExchange::SharedKey(std::string_view name) {
    const std::string key = fmt::format("osmira:voice:key:{}", name);
    const std::scoped_lock lock(_mutex);
    // NX lets only the first draw stand. When two processes ask at once, both send a draw, one is
    // stored, and the GET below gives both the stored one.
    _redis.Command({"SET", key, RandomSecret() + RandomSecret(), "NX"});
    const auto drawn = _redis.Command({"GET", key});
    const std::string_view hex = drawn->type == REDIS_REPLY_STRING ? Text(*drawn) : "";
    VoicePacket::Key shared{};
    // The 32 bytes need exactly 64 characters. A missing key leaves the text empty and throws here
    // too.
    if (hex.size() != 2 * shared.size()) throw std::runtime_error(fmt::format("The store holds no key for {}", name));
    for (std::size_t i = 0; i < shared.size(); ++i)
        shared[i] = NumberIn<std::uint8_t>(hex.substr(2 * i, 2)).value_or(0);
    return shared;
}

void VoiceExchange::Listen(Listener listener) {
    // `Handle` holds this mutex while it calls the listener, so this waits for a running call to
    // end. A listener that called `Listen` would wait for itself.
    const std::scoped_lock lock(_listenerMutex);
    // A listener without a single function is stored as null, which `Handle` takes as nobody
    // listening.
    _listener = listener.roster || listener.speech || listener.departure
                    ? std::make_shared<Listener>(std::move(listener))
                    : nullptr;
}

bool VoiceExchange::IsTicket(const std::string& ticket) {
    return _store.HasSession(ticket);
}

void VoiceExchange::Enter(const std::string& ticket, std::uint64_t match) {
    const std::scoped_lock lock(_mutex);
    // Each entry renews the lifetime of the whole set, not only of the match added. Entering the
    // same match twice changes nothing else, as a set holds it once.
    _redis.Pipeline({{"SADD", InKey(ticket), std::to_string(match)},
                     {"PEXPIRE", InKey(ticket), std::string(MembershipLifetimeMs)}});
}

void VoiceExchange::Leave(const std::string& ticket, std::optional<std::uint64_t> match) {
    {
        // This lock must end before `Publish`, which takes the same mutex, and that mutex is not
        // recursive.
        const std::scoped_lock lock(_mutex);
        if (match)
            _redis.Command({"SREM", InKey(ticket), std::to_string(*match)});
        else
            _redis.Command({"DEL", InKey(ticket)});
    }
    // Sent after the store has changed, so that a process that hears it and asks the store no
    // longer finds the membership. A "-" in place of the match means all of the session's matches.
    Publish(DepartureTopic,
            fmt::format("{} {} {}", _process, Digest(ticket), match ? std::to_string(*match) : std::string("-")));
}

bool VoiceExchange::IsIn(const std::string& ticket, std::uint64_t match) {
    const std::scoped_lock lock(_mutex);
    return _redis.Command({"SISMEMBER", InKey(ticket), std::to_string(match)})->integer == 1;
}

void VoiceExchange::Joined(std::uint64_t match, const std::string& channel, const Member& member) {
    {
        const std::scoped_lock lock(_mutex);
        // One hash field per participant, holding the process and the key parted by a space.
        // `MembersElsewhere` splits at the first space, so the process must not contain one.
        // Joining again overwrites the field.
        _redis.Command({"HSET", MembersKey(match, channel), std::to_string(member.participant),
                        fmt::format("{} {}", _process, member.key)});
    }
    // For participant 7 of match 42 in "team" this reads "PROCESS 1 42 7 KEY team". The channel
    // comes last because its name may hold spaces.
    Publish(RosterTopic, fmt::format("{} 1 {} {} {} {}", _process, match, member.participant, member.key, channel));
}

void VoiceExchange::Left(std::uint64_t match, const std::string& channel, std::uint32_t participant) {
    {
        const std::scoped_lock lock(_mutex);
        _redis.Command({"HDEL", MembersKey(match, channel), std::to_string(participant)});
    }
    // The "-" fills the place of the key, so that `Handle` reads joins and departures with the
    // same steps.
    Publish(RosterTopic, fmt::format("{} 0 {} {} - {}", _process, match, participant, channel));
}

// Reads the channel's hash, leaves out this process's own members, then asks which of the other
// processes still beat. Members of those that do not are removed from both the store and the
// result.
std::vector<VoiceExchange::Member> VoiceExchange::MembersElsewhere(std::uint64_t match, const std::string& channel) {
    std::vector<Member> members;
    std::set<std::string> processes;
    {
        const std::scoped_lock lock(_mutex);
        const auto listed = _redis.Command({"HGETALL", MembersKey(match, channel)});
        // HGETALL answers with fields and values in turn: the participant at i, its process and
        // key at i + 1.
        for (std::size_t i = 0; i + 1 < listed->elements; i += 2) {
            const std::string value(Text(*listed->element[i + 1]));
            const auto space = value.find(' ');
            const auto participant = NumberIn<std::uint32_t>(Text(*listed->element[i]));
            if (!participant || space == std::string::npos || value.substr(0, space) == _process) continue;
            members.push_back({*participant, value.substr(space + 1), value.substr(0, space)});
            processes.insert(members.back().process);
        }
    }
    // `Live` locks `_mutex` itself, so the block above has to release it first.
    const std::set<std::string> live = Live(processes);
    // What a dead process left behind goes now.
    std::vector<std::string> gone{"HDEL", MembersKey(match, channel)};
    for (const Member& member : members)
        if (!live.contains(member.process)) gone.push_back(std::to_string(member.participant));
    // The command and its key already make two entries. HDEL without a field would be an error, so
    // it is sent only when a dead member was added.
    if (gone.size() > 2) {
        const std::scoped_lock lock(_mutex);
        _redis.Command(gone);
    }
    std::erase_if(members, [&](const Member& member) { return !live.contains(member.process); });
    return members;
}

std::set<std::string> VoiceExchange::Live(const std::set<std::string>& processes) {
    std::vector<std::vector<std::string>> checks;
    // One EXISTS per process, sent in a single round trip. Replies come in the order of the
    // commands, which is the set's order, so the loop below steps through both together.
    for (const std::string& process : processes) checks.push_back({"EXISTS", ProcessKey(process)});
    const std::scoped_lock lock(_mutex);
    const auto present = checks.empty() ? std::vector<RedisConnection::Reply>() : _redis.Pipeline(checks);
    std::set<std::string> live;
    auto process = processes.begin();
    for (const auto& reply : present) {
        if (reply->integer == 1) live.insert(*process);
        ++process;
    }
    return live;
}

void VoiceExchange::Speak(std::uint64_t match, const std::string& channel, const VoicePacket& packet) {
    VoicePacket relayed = packet;
    // The receiver finds the channel by the match and name sent ahead of the packet, so the number
    // is left at zero.
    relayed.channel = 0;
    const std::vector<std::uint8_t> sealed = relayed.Seal(_speechKey);
    // The layout is process, match (8 bytes), name length (2 bytes), name, sealed packet. With
    // "team", 14 bytes stand between process and packet. The numbers are in the machine's own byte
    // order, so all processes must share it.
    std::string message = _process;
    message.append(reinterpret_cast<const char*>(&match), sizeof match);
    const auto length = std::uint16_t(channel.size());
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message += channel;
    message.append(reinterpret_cast<const char*>(sealed.data()), sealed.size());
    Publish(SpeechTopic, message);
}

// Takes `_mutex`, so no caller may hold it.
void VoiceExchange::Publish(std::string_view topic, std::string_view message) {
    const std::scoped_lock lock(_mutex);
    _redis.Command({"PUBLISH", topic, message});
}

// Keeps a subscription open, renews this process's beat and hands on messages until `_stopping` is
// set. It needs its own connection because a subscribed one does not take ordinary commands.
void VoiceExchange::Hear() {
    redisContext* context = nullptr;
    // The clock's epoch, so that the first pass with a connection normally beats at once.
    auto beaten = std::chrono::steady_clock::time_point();
    while (!_stopping) {
        if (!context) {
            context = redisConnectWithTimeout(_redis.Host().c_str(), _redis.Port(), timeval{.tv_sec = 2, .tv_usec = 0});
            // This reads the confirmation of the first topic only. Those of the other two arrive
            // in the loop below, which passes them over because their first element is not
            // "message".
            const RedisConnection::Reply subscribed(
                context && !context->err
                    ? static_cast<redisReply*>(redisCommand(context, "SUBSCRIBE %s %s %s", RosterTopic.data(),
                                                            SpeechTopic.data(), DepartureTopic.data()))
                    : nullptr);
            if (!subscribed) {
                Engine::Log::Warning("The voice cannot hear the other processes through {}", _address);
                if (context) redisFree(context);
                context = nullptr;
                // Waits a second in ten steps, so that stopping does not have to wait for all of
                // it.
                for (int i = 0; i < 10 && !_stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
                continue;
            }
        }
        if (std::chrono::steady_clock::now() - beaten >= BeatPeriod) {
            beaten = std::chrono::steady_clock::now();
            const std::scoped_lock lock(_mutex);
            Engine::Log::Guarded("Saying that the voice is alive",
                                 [&] { _redis.Command({"SET", ProcessKey(_process), "1", "PX", BeatLifetimeMs}); });
        }
        pollfd waiting{.fd = context->fd, .events = POLLIN, .revents = 0};
        if (poll(&waiting, 1, 100) <= 0) continue;
        // The connection is lost: it is freed, and the next pass connects and subscribes anew.
        // Redis does not repeat what was published in between.
        if (redisBufferRead(context) != REDIS_OK) {
            redisFree(context);
            context = nullptr;
            continue;
        }
        // One read may bring several messages or only part of one. The reader gives null for an
        // unfinished message and keeps its bytes for the next read.
        for (void* reply = nullptr; redisReaderGetReply(context->reader, &reply) == REDIS_OK && reply;) {
            const RedisConnection::Reply message(static_cast<redisReply*>(reply));
            reply = nullptr;
            if (message->type == REDIS_REPLY_ARRAY && message->elements == 3 && Text(*message->element[0]) == "message")
                Engine::Log::Guarded("Hearing another process's voice",
                                     [&] { Handle(Text(*message->element[1]), Text(*message->element[2])); });
        }
    }
    if (context) redisFree(context);
}

void VoiceExchange::Handle(std::string_view topic, std::string_view message) {
    // The sender is cut off by length, so every process's name must be as long as this one's.
    if (message.size() < _process.size() || message.starts_with(_process)) return;
    // Held while the listener hears, so that it is never called once `Listen` has stopped it.
    const std::scoped_lock lock(_listenerMutex);
    const Listener* listener = _listener.get();
    if (!listener) return;
    const std::string process(message.substr(0, _process.size()));
    if (topic == SpeechTopic) {
        // Undoes the layout of `Speak`, checking the length before each part is read. `memcpy` is
        // used because the numbers may lie at any alignment.
        std::uint64_t match = 0;
        std::uint16_t length = 0;
        std::string_view rest = message.substr(_process.size());
        if (rest.size() < sizeof match + sizeof length) return;
        std::memcpy(&match, rest.data(), sizeof match);
        std::memcpy(&length, rest.data() + sizeof match, sizeof length);
        rest.remove_prefix(sizeof match + sizeof length);
        if (rest.size() < length) return;
        const std::string channel(rest.substr(0, length));
        rest.remove_prefix(length);
        auto packet =
            VoicePacket::Open(std::span(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size()), _speechKey);
        // A packet that does not open under the shared key is dropped here, and so is a Hello.
        if (packet && packet->IsSpeech() && listener->speech)
            listener->speech({.match = match, .channel = channel, .packet = std::move(*packet)});
        return;
    }
    std::istringstream words{std::string(message.substr(_process.size()))};
    if (topic == RosterTopic) {
        int added = 0;
        std::uint64_t match = 0;
        std::uint32_t participant = 0;
        std::string key, channel;
        // The rest of the line is the channel, spaces included; `std::ws` removes only the blank
        // before it.
        if (!(words >> added >> match >> participant >> key) || !std::getline(words >> std::ws, channel)) return;
        if (listener->roster)
            listener->roster({.added = added == 1,
                              .match = match,
                              .channel = channel,
                              .member = {.participant = participant, .key = key, .process = process}});
    } else if (topic == DepartureTopic) {
        std::string digest, match;
        if (!(words >> digest >> match) || !listener->departure) return;
        listener->departure(digest, match == "-" ? std::nullopt : NumberIn<std::uint64_t>(match));
    }
}

} // namespace Services
