/*
 * Wraps the completion callbacks of the matchmaking client in tasks, and builds on these a
 * matchmaker that publishes a room as the data of a match. A room description becomes match data
 * when a match is created or updated, and listed matches go the other way, each checked key by key
 * before it counts as a room. Creating a match also starts a background heartbeat that keeps
 * moving the match's expiry time forward; creating, joining, leaving or destroying one stops the
 * heartbeat that ran before. Requests go out only while the client is both enabled and ready.
 */
#include "rooms/matchmaking/match_service_matchmaker.h"

#include "engine/core/log.h"
#include "engine/tasks/waits.h"
#include "foundation/services/network_time.h"

#include <fstream>

using namespace Engine;
using Services::MatchClient;
using Services::MatchData;
using Services::MatchFilter;
using Services::MatchInfo;
using Services::MatchValue;

namespace Networking::MatchService {
namespace {

/// Starts the call with a completion that keeps its outcome, and waits for that.
template <class T>
Task<Outcome<T>> Await(std::function<void(MatchClient::Done<T>)> start, CancellationToken token) {
    // Shared with the completion, which may still run after a cancelled wait has ended this task;
    // its own reference keeps the place it writes to alive. An empty optional means that no answer
    // has come, so a call that fails ends the wait too.
    auto outcome = std::make_shared<std::optional<Outcome<T>>>();
    start([outcome](bool success, T result) { outcome->emplace(Outcome<T>{success, std::move(result)}); });
    co_await WaitUntil([outcome] { return outcome->has_value(); }, token);
    co_return std::move(**outcome);
}

// The optional keeps "no answer yet" apart from "answered false"; a plain bool would leave a
// failed call waiting until the token is cancelled.
Task<bool> AwaitDone(std::function<void(std::function<void(bool)>)> start, CancellationToken token) {
    auto outcome = std::make_shared<std::optional<bool>>();
    start([outcome](bool success) { *outcome = success; });
    co_await WaitUntil([outcome] { return outcome->has_value(); }, token);
    co_return **outcome;
}

} // namespace

Task<MatchOutcome> CreateMatchAsync(Ref<MatchClient> client, int maxClients, CancellationToken token, MatchData data) {
    return Await<std::optional<MatchInfo>>(
        [client, maxClients, data = std::move(data)](auto done) mutable {
            // Moves the captured data out, so this starter is good for one call only, which is all
            // that Await makes.
            client->CreateMatch(maxClients, std::move(data), std::move(done));
        },
        token);
}

Task<MatchOutcome> JoinMatchAsync(Ref<MatchClient> client, std::uint64_t matchId, CancellationToken token) {
    return Await<std::optional<MatchInfo>>(
        [client, matchId](auto done) { client->JoinMatch(matchId, std::move(done)); }, token);
}

Task<MatchOutcome> SetMatchDataAsync(Ref<MatchClient> client, MatchData data, CancellationToken token) {
    return Await<std::optional<MatchInfo>>(
        [client, data = std::move(data)](auto done) mutable { client->SetMatchData(std::move(data), std::move(done)); },
        token);
}

// Sends one key alone; the heartbeat uses it because it has no room description at hand from which
// to build the rest.
Task<MatchOutcome> SetMatchDataAsync(Ref<MatchClient> client, std::string key, MatchValue value,
                                     CancellationToken token) {
    return Await<std::optional<MatchInfo>>(
        [client, key = std::move(key), value = std::move(value)](auto done) mutable {
            client->SetMatchData(std::move(key), std::move(value), std::move(done));
        },
        token);
}

Task<Outcome<std::vector<MatchInfo>>> GetMatchListAsync(Ref<MatchClient> client, CancellationToken token,
                                                        int pageNumber, int resultsPerPage,
                                                        std::vector<MatchFilter> filters, bool includeMatchData) {
    return Await<std::vector<MatchInfo>>(
        [=, filters = std::move(filters)](auto done) mutable {
            client->GetMatchList(pageNumber, resultsPerPage, std::move(filters), includeMatchData, std::move(done));
        },
        token);
}

Task<bool> LeaveMatchAsync(Ref<MatchClient> client, CancellationToken token) {
    return AwaitDone([client](auto done) { client->LeaveMatch(std::move(done)); }, token);
}

Task<bool> DestroyMatchAsync(Ref<MatchClient> client, CancellationToken token) {
    return AwaitDone([client](auto done) { client->DestroyMatch(std::move(done)); }, token);
}

} // namespace Networking::MatchService

namespace Networking::Matchmaking {
namespace {

using namespace MatchService;
using Services::FilterOperation;

// The longest that one heartbeat call is waited for. After that the loop gives it up and later
// sends another with a newer time.
constexpr Seconds BeatTimeout{5};

// The exception type matters: ConvertMatches catches std::invalid_argument to skip a single match.
// The reference returned points into the data and lives no longer than it.
const std::string& Text(const MatchData& data, const std::string& key) {
    const auto found = data.find(key);
    if (found == data.end()) throw std::invalid_argument("The match has no " + key);
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    throw std::invalid_argument("The match's " + key + " is no text");
}

// Accepts only a 64-bit integer, the kind in which GetMatchData writes every count, flag and mode.
std::int64_t Number(const MatchData& data, const std::string& key) {
    const auto found = data.find(key);
    if (found == data.end()) throw std::invalid_argument("The match has no " + key);
    if (const auto* number = std::get_if<std::int64_t>(&found->second)) return *number;
    throw std::invalid_argument("The match's " + key + " is no number");
}

FilterOperation ToOperation(OperationType operation) {
    switch (operation) {
    case OperationType::Equals: return FilterOperation::Equals;
    case OperationType::NotEquals: return FilterOperation::NotEquals;
    case OperationType::Like: return FilterOperation::Like;
    case OperationType::NotLike: return FilterOperation::NotLike;
    case OperationType::Less: return FilterOperation::Less;
    case OperationType::Greater: return FilterOperation::Greater;
    }
    // Reached only by a value outside the enumeration's names, such as one cast from a number.
    throw std::out_of_range("operationType");
}

/// Only the kinds that the match data holds; any other is none.
std::optional<MatchValue> ToMatchValue(const FilterValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* count = std::get_if<std::uint8_t>(&value)) return std::int64_t(*count);
    if (const auto* mode = std::get_if<ApplicationMode>(&value)) return std::int64_t(*mode);
    // A flag goes as 1 or 0, the form in which the match data holds LocationsEnabled, so that the
    // two compare.
    if (const auto* flag = std::get_if<bool>(&value)) return std::int64_t(*flag ? 1 : 0);
    return std::nullopt;
}

} // namespace

// The data is read from the member, since the parameter has been moved from by then.
MatchServiceMatchmaker::MatchServiceServerInfo::MatchServiceServerInfo(MatchInfo match) : _match(std::move(match)) {
    const MatchData& data = _match.data;
    _name = Text(data, "Name");
    _domainId = Text(data, "DomainId");
    const std::int64_t port = Number(data, "HostPort");
    // Checked before the cast to 16 bits, which would turn 65537 into port 1. A room without an
    // address is written with port 0, and is refused here.
    if (port < 1 || port > 65535) throw std::invalid_argument("The match's HostPort is no port");
    // The relay's room lets in only a member that gives its code.
    const auto code = data.find("RoomCode");
    // Unlike the other keys, this one may be missing or of another kind; the code is then 0 and
    // the match still counts as a room.
    const auto* number = code == data.end() ? nullptr : std::get_if<std::int64_t>(&code->second);
    _uri = Net::TransportAddress{.scheme = "net.tcp",
                                 .host = Text(data, "HostAddress"),
                                 .port = std::uint16_t(port),
                                 .code = number ? std::uint32_t(*number) : 0};
    _maxConnections = std::uint8_t(Number(data, "MaxConnections"));
    _activeConnections = std::uint8_t(Number(data, "ActiveConnections"));
    const std::int64_t mode = Number(data, "ApplicationMode");
    if (mode != std::int64_t(::Networking::ApplicationMode::VR) &&
        mode != std::int64_t(::Networking::ApplicationMode::Mobile))
        throw std::invalid_argument("The match's ApplicationMode names no edition");
    _applicationMode = ::Networking::ApplicationMode(mode);
    _locationsEnabled = Number(data, "LocationsEnabled") > 0;
}

void MatchServiceMatchmaker::OnCreate() {
    Listen();
}

// The subscription is tied to one client object, so it must be made again whenever the client is
// replaced, as Reset does.
void MatchServiceMatchmaker::Listen() {
    if (_setup.client)
        _lost = _setup.client->LostConnection().Subscribe(
            [this](const std::string&) { OnLostConnectionToMatchmakingServer(); });
}

// Also called by CreateMatch when the client does not work, so that subscribers hear of it in the
// same way as of a dropped connection.
void MatchServiceMatchmaker::OnLostConnectionToMatchmakingServer() {
    _connectionLost.OnNext({});
}

// Stricter than IsReady: a client that is ready but not enabled gets no requests.
bool MatchServiceMatchmaker::ClientWorks() const {
    return _setup.client && _setup.client->IsEnabled() && _setup.client->IsReady();
}

bool MatchServiceMatchmaker::IsReady() const {
    return _setup.client && _setup.client->IsReady();
}

// An empty file counts as none: it opens, but the first peek already meets its end.
bool MatchServiceMatchmaker::HasAuthority() const {
    if (!_setup.client) return false;
    std::ifstream file(_setup.client->Settings().authority);
    return file.good() && file.peek() != std::ifstream::traits_type::eof();
}

// Without the file the first call still goes through and sets the flag, and later calls return
// early. The file is looked for at each call, so once it is there the flag no longer holds
// anything back.
void MatchServiceMatchmaker::Connect() {
    if (!_setup.client) return;
    // Without the school's file every attempt fails alike: it is said once.
    if (!HasAuthority() && std::exchange(_triedWithoutAuthority, true)) return;
    _setup.client->SetEnabled(true);
    // Not awaited; callers learn the outcome from IsReady, which the polling loops read at each
    // pass.
    if (!_setup.client->IsReady()) (void)_setup.client->ConnectAsync();
}

void MatchServiceMatchmaker::Disconnect() {
    if (_setup.client) _setup.client->Disconnect();
}

// The settings and the node are taken from the old client before it is destroyed, since nothing
// else here holds them. Automatic connecting is switched off, which leaves it to Connect to bring
// the new client up.
void MatchServiceMatchmaker::Reset() {
    if (!_setup.client) return;
    MatchClient::Setup settings = _setup.client->Settings();
    settings.connectAutomatically = false;
    Node& node = _setup.client->GetNode();
    _setup.client->Destroy();
    _setup.client = node.Add<MatchClient>(std::move(settings));
    Listen();
}

std::int64_t MatchServiceMatchmaker::NetworkTimeMilliseconds() const {
    // The device's own clock, not the frames': devices must agree on it however their frames run. The offset is kept
    // apart, so that a clock that is slow to answer holds up no list.
    const auto now = std::chrono::system_clock::now() + Utils::NetworkTime::Offset();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

// Keys and kinds must match what the constructor of MatchServiceServerInfo reads; a key renamed on
// one side only would make it refuse every such match.
MatchData MatchServiceMatchmaker::GetMatchData(const IServerInfo& serverInfo) const {
    const auto& uri = serverInfo.Uri();
    MatchData data;
    data.insert({"HostAddress", uri ? uri->host : std::string()});
    data.insert({"HostPort", std::int64_t(uri ? uri->port : 0)});
    data.insert({"RoomCode", std::int64_t(uri ? uri->code : 0)});
    data.insert({"Name", serverInfo.Name().value_or("")});
    data.insert({"DomainId", serverInfo.DomainId().value_or("")});
    data.insert({"ActiveConnections", std::int64_t(serverInfo.ActiveConnections())});
    data.insert({"MaxConnections", std::int64_t(serverInfo.MaxConnections())});
    data.insert({"ApplicationMode", std::int64_t(serverInfo.ApplicationMode())});
    data.insert({"LocationsEnabled", std::int64_t(serverInfo.LocationsEnabled() ? 1 : 0)});
    // An absolute time, not a duration: with a timeout of 5000 ms, a room written at 1,000,000
    // promises to be there until 1,005,000.
    data.insert({std::string(HighestAllowedResponseTimeKey), NetworkTimeMilliseconds() + _setup.matchTimeout.count()});
    return data;
}

std::vector<MatchFilter> MatchServiceMatchmaker::ToMatchFilters(const std::vector<ServerInfoFilter>& filters) const {
    std::vector<MatchFilter> converted;
    for (const ServerInfoFilter& filter : filters)
        if (auto value = ToMatchValue(filter.Value))
            converted.push_back(
                {.key = filter.Key, .value = std::move(*value), .operation = ToOperation(filter.Operation)});
    // Added to every list, even with no filters given. A room that promised 1,005,000 is listed at
    // 1,004,999 but no longer at 1,005,000. The time is read now, so the converted filters serve
    // one request and must not be kept.
    converted.push_back({.key = std::string(HighestAllowedResponseTimeKey),
                         .value = NetworkTimeMilliseconds(),
                         .operation = FilterOperation::Greater});
    return converted;
}

std::vector<ServerInfoPtr> MatchServiceMatchmaker::ConvertMatches(std::vector<MatchInfo> matches) {
    std::vector<ServerInfoPtr> rooms;
    for (MatchInfo& match : matches) {
        // One match that describes no room must not hide the others.
        try {
            rooms.push_back(std::make_shared<MatchServiceServerInfo>(std::move(match)));
        } catch (const std::invalid_argument& error) {
            // Logged once in the matchmaker's life, because a polled list would bring the same bad
            // match back at every pass.
            if (!std::exchange(_skippedMatch, true)) Log::Warning("A match was not listed: {}", error.what());
        }
    }
    return rooms;
}

Task<> MatchServiceMatchmaker::SetTimeLoop() {
    // Assigning cancels the beat before.
    _timeUpdate = CancellationSource();
    // The loop keeps the token of its own source, so a later source put in _timeUpdate does not
    // revive it.
    const CancellationToken token = _timeUpdate.Token();
    try {
        co_await SetTime(token);
    } catch (const OperationCancelled&) {
    }
}

// With the default timeout of 5000 ms, the wait between beats is 2.5 s. The loop ends only by an
// exception, which SetTimeLoop takes in when it is a cancellation.
Task<> MatchServiceMatchmaker::SetTime(CancellationToken token) {
    // Renewed at half its life, so that a live room never lapses between two beats, whatever a beat takes.
    const Seconds period = std::chrono::duration_cast<Seconds>(_setup.matchTimeout) / 2.f;
    for (;;) {
        token.ThrowIfCancellationRequested();
        // Without a match or a working client only the beat is left out; the loop runs on and
        // beats again once both are back. The client is read afresh each time, so one made by
        // Reset is picked up.
        if (ClientWorks() && _setup.client->CurrentMatch()) {
            CancellationSource beat({token});
            beat.CancelAfter(BeatTimeout);
            try {
                co_await SetMatchDataAsync(_setup.client, std::string(HighestAllowedResponseTimeKey),
                                           NetworkTimeMilliseconds() + _setup.matchTimeout.count(), beat.Token());
            } catch (const OperationCancelled&) {
                // A time-out and a stop both arrive as this exception, and the outer token tells
                // them apart: a stop ends the loop, while a time-out only loses this beat.
                if (token.IsCancellationRequested()) throw;
            }
        }
        co_await Delay(period, token, TimeBase::Real);
    }
}

Task<ServerInfoPtr> MatchServiceMatchmaker::CreateMatch(ServerInfoPtr serverInfo, CancellationToken token) {
    // Stopped before anything can fail, so no beat of an earlier match runs on beside the new one.
    CancelHeartbeat();
    if (!ClientWorks()) {
        OnLostConnectionToMatchmakingServer();
        Log::Warning("Failed to create match.");
        co_return nullptr;
    }
    // The service's limit exceeds the room's own by the observers' places and one more, while the
    // data keeps MaxConnections itself, so lists show the smaller number. The sum is made in int
    // and does not wrap at 255.
    const MatchOutcome created = co_await CreateMatchAsync(
        _setup.client, serverInfo->MaxConnections() + ObserverPlaces + 1, token, GetMatchData(*serverInfo));
    if (!created.success) co_return nullptr;
    // Not awaited: the heartbeat outlives this call and runs until CancelHeartbeat or the next
    // match.
    SetTimeLoop();
    if (!created.result) co_return nullptr;
    co_return std::make_shared<MatchServiceServerInfo>(*created.result);
}

// Starts no heartbeat, since renewing the promise is the host's part; one left from a match that
// this device hosted is stopped.
Task<ServerInfoPtr> MatchServiceMatchmaker::JoinMatch(ServerInfoPtr serverInfo, CancellationToken token) {
    CancelHeartbeat();
    // Only a room that the service listed names its match.
    const auto listed = std::dynamic_pointer_cast<const MatchServiceServerInfo>(serverInfo);
    if (!listed || !ClientWorks()) co_return nullptr;
    const MatchOutcome joined = co_await JoinMatchAsync(_setup.client, listed->Match().id, token);
    if (!joined.success || !joined.result) co_return nullptr;
    co_return std::make_shared<MatchServiceServerInfo>(*joined.result);
}

// Leaves the heartbeat running. The data sent includes a new expiry time, so an update renews the
// listing as well.
Task<ServerInfoPtr> MatchServiceMatchmaker::UpdateMatch(ServerInfoPtr serverInfo, CancellationToken token) {
    if (!ClientWorks()) co_return nullptr;
    const MatchOutcome updated = co_await SetMatchDataAsync(_setup.client, GetMatchData(*serverInfo), token);
    if (!updated.success || !updated.result) co_return nullptr;
    co_return std::make_shared<MatchServiceServerInfo>(*updated.result);
}

// The heartbeat stops even when the client does not work, so a room that could not be left
// properly still drops out of the lists once its last promise lapses.
Task<bool> MatchServiceMatchmaker::LeaveMatch(CancellationToken token) {
    CancelHeartbeat();
    if (!ClientWorks()) co_return false;
    co_return co_await LeaveMatchAsync(_setup.client, token);
}

Task<bool> MatchServiceMatchmaker::DestroyMatch(CancellationToken token) {
    CancelHeartbeat();
    if (!ClientWorks()) co_return false;
    co_return co_await DestroyMatchAsync(_setup.client, token);
}

// None means that the list could not be had; an empty list means that the service answered and no
// room fitted.
Task<MatchList> MatchServiceMatchmaker::GetMatchList(CancellationToken token, int pageNumber, int resultsPerPage,
                                                     std::vector<ServerInfoFilter> filters) {
    if (!ClientWorks()) co_return std::nullopt;
    const auto listed =
        co_await GetMatchListAsync(_setup.client, token, pageNumber, resultsPerPage, ToMatchFilters(filters), true);
    if (!listed.success) co_return std::nullopt;
    co_return ConvertMatches(listed.result);
}

} // namespace Networking::Matchmaking
