/*
 * Holds one session with the matchmaking service open and makes the calls on matches within it.
 * ConnectOnceAsync starts a detached thread that reads the session's stream and reports through a
 * shared SessionState, on which the coroutines here wait. The public calls build a request and
 * hand it to a coroutine of MatchCalls, which sends it through Invoke and, on success, brings
 * `_currentMatch` up to date before it calls `done`. They need an open session: without one they
 * fail before anything is sent.
 */
#include "services/matchmaking/match_client.h"

#include "engine/core/log.h"
#include "engine/tasks/waits.h"
#include "services/client/channel_wait.h"
#include "services/client/device_credential.h"
#include "services/contract/match_service.grpc.pb.h"

#include <grpcpp/grpcpp.h>

using namespace Engine;

namespace Services {

namespace proto = osmira::services;
using Stub = proto::MatchService::Stub;

/// What the session's own thread and the main thread share.
struct MatchClient::SessionState {
    // A ClientContext serves a single call, so each attempt to connect needs a SessionState of its
    // own. It is given no deadline, since the stream must last as long as the session.
    grpc::ClientContext context;
    // `open` stays true after the stream has ended, so a live session is one with `open` set and
    // `ended` not, as IsReady tests.
    std::atomic<bool> open = false, ended = false;
    /// Set by the client as it goes, which also cancels the stream.
    std::atomic<bool> givenUp = false;
    /// Written before `open` or `ended` is set, and read after.
    std::string secret, voiceTicket, reason;
    std::uint64_t clientId = 0;
    // Shared, so that a call under way keeps the stub when the client lets go of the session.
    std::shared_ptr<Stub> stub;
};

namespace {

// The variant has two alternatives, so what is not text must be an integer; with a third type,
// std::get would throw here.
proto::Value ToProto(const MatchValue& value) {
    proto::Value result;
    if (const auto* text = std::get_if<std::string>(&value))
        result.set_text(*text);
    else
        result.set_integer(std::get<std::int64_t>(value));
    return result;
}

// The repeated field keeps the order of insertion, from which FromProto can rebuild the same
// order.
google::protobuf::RepeatedPtrField<proto::Entry> ToProto(const MatchData& data) {
    google::protobuf::RepeatedPtrField<proto::Entry> entries;
    for (const auto& [key, value] : data) {
        proto::Entry& entry = *entries.Add();
        entry.set_key(key);
        *entry.mutable_value() = ToProto(value);
    }
    return entries;
}

MatchInfo FromProto(const proto::Match& match) {
    MatchInfo info{.id = match.id(),
                   .clientId = match.client_id(),
                   .maxClients = int(match.max_clients()),
                   .clients = int(match.clients())};
    // Assigning by key lets a repeated key keep its first place and take its last value. An entry
    // with no value set reads as the integer 0.
    for (const proto::Entry& entry : match.data()) {
        if (entry.value().has_text())
            info.data[entry.key()] = entry.value().text();
        else
            info.data[entry.key()] = std::int64_t(entry.value().integer());
    }
    return info;
}

// Carries both results of a blocking call through one co_await; `reply` counts only when `status`
// is ok.
template <class Reply>
struct Outcome {
    grpc::Status status;
    Reply reply;
};

} // namespace

/// The calls, each a coroutine that ends with the client.
struct MatchCalls {
    // The shape of the generated stub's blocking methods, so that Invoke can serve each call and
    // deduce its types from the method it is given.
    template <class Request, class Reply>
    using Method = grpc::Status (Stub::*)(grpc::ClientContext*, const Request&, Reply*);

    /// Nothing when the service refused or could not be reached, which is logged.
    template <class Request, class Reply>
    static Task<std::optional<Reply>> Invoke(MatchClient& client, std::string what, Method<Request, Reply> method,
                                             Request request) {
        if (!client.IsReady()) {
            Log::Warning("{}: not connected to the matchmaking service", what);
            co_return std::nullopt;
        }
        // The detached work gets copies of all it needs and never touches `client` or its session,
        // which may be gone or replaced before the service answers.
        const std::shared_ptr<Stub> stub = client._session->stub;
        const std::string secret = client._session->secret;
        // Fixed before the work is handed over, so a delay in starting it uses up the same
        // allowance.
        const auto deadline = std::chrono::system_clock::now() +
                              std::chrono::duration_cast<std::chrono::milliseconds>(client._setup.requestTimeout);
        Outcome<Reply> outcome = co_await RunDetached([stub, secret, deadline, method, request = std::move(request)] {
            grpc::ClientContext context;
            context.set_deadline(deadline);
            context.AddMetadata("session", secret);
            Outcome<Reply> result;
            result.status = ((*stub).*method)(&context, request, &result.reply);
            return result;
        });
        if (!outcome.status.ok()) {
            Log::Warning("{}: {}", what, outcome.status.error_message());
            co_return std::nullopt;
        }
        co_return std::move(outcome.reply);
    }

    // `becomesCurrent` is true for creating and joining, whose replies also bring the pass, and
    // false for changes to a match's data.
    template <class Request>
    static Task<> MatchAsync(MatchClient& client, std::string what, Method<Request, proto::MatchReply> method,
                             Request request, MatchClient::Done<std::optional<MatchInfo>> done, bool becomesCurrent) {
        const auto reply = co_await Invoke(client, what, method, std::move(request));
        if (!reply) co_return done(false, std::nullopt);
        MatchInfo match = FromProto(reply->match());
        if (becomesCurrent) client._currentPass = reply->pass();
        // A data reply refreshes the current match only if it is still the same one. If the client
        // moved from match 7 to match 9 while a change to 7 was under way, the reply for 7 reaches
        // `done` but 9 stays current.
        if (becomesCurrent || (client._currentMatch && client._currentMatch->id == match.id))
            client._currentMatch = match;
        // Called last, so that the callback already sees the new CurrentMatch and CurrentPass.
        done(true, std::move(match));
    }

    static Task<> EndMatchAsync(MatchClient& client, std::string what,
                                Method<proto::MatchIdRequest, proto::Done> method, std::function<void(bool)> done) {
        if (!client._currentMatch) {
            Log::Warning("{}: this client is in no match", what);
            co_return done(false);
        }
        // Copied, because the current match can change during the co_await below.
        const std::uint64_t id = client._currentMatch->id;
        proto::MatchIdRequest request;
        request.set_match_id(id);
        const bool success = (co_await Invoke(client, what, method, std::move(request))).has_value();
        // Checked again after the wait: a match that was entered meanwhile has another id and must
        // not be cleared by this reply.
        if (success && client._currentMatch && client._currentMatch->id == id) client._currentMatch.reset();
        done(success);
    }

    static Task<> ListAsync(MatchClient& client, proto::GetMatchListRequest request,
                            MatchClient::Done<std::vector<MatchInfo>> done) {
        const auto reply = co_await Invoke(client, "Listing the matches", &Stub::GetMatchList, std::move(request));
        std::vector<MatchInfo> matches;
        if (reply)
            for (const proto::Match& match : reply->matches()) matches.push_back(FromProto(match));
        // An empty list with true means that the service found no match; with false, that the call
        // failed.
        done(reply.has_value(), std::move(matches));
    }
};

// OnDestroy may have disconnected already; Disconnect then finds no session and returns at once.
MatchClient::~MatchClient() {
    Disconnect();
}

void MatchClient::OnFirstFrame() {
    if (_setup.connectAutomatically) ConnectAsync();
}

bool MatchClient::IsReady() const {
    return _session && _session->open && !_session->ended;
}

Task<bool> MatchClient::ConnectAsync() {
    if (IsReady()) co_return true;
    // Callers that arrive during an attempt share its task and its result. A completed task is
    // replaced, so a later call tries afresh.
    if (!_connecting || _connecting->IsCompleted()) _connecting = ConnectOnceAsync();
    co_return co_await *_connecting;
}

Task<bool> MatchClient::ConnectOnceAsync() {
    // Drops what is left of an earlier session, such as one that the service ended, together with
    // its current match.
    Disconnect();
    std::shared_ptr<grpc::ChannelCredentials> credentials;
    try {
        credentials = DeviceCredential::Read(_setup.authority).ChannelCredentials();
    } catch (const std::exception& error) {
        Log::Warning("The matchmaking service cannot be called without the school's file: {}", error.what());
        co_return false;
    }
    grpc::ChannelArguments arguments;
    // After 10 seconds without traffic the channel sends a ping, and it gives the answer 10 more,
    // so a silent loss of the network ends the idle stream after about 20 seconds instead of going
    // unnoticed.
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIME_MS, 10'000);
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, 10'000);
    arguments.SetInt(GRPC_ARG_KEEPALIVE_PERMIT_WITHOUT_CALLS, 1);
    _channel = grpc::CreateCustomChannel(_setup.address, credentials, arguments);

    // A setting of 0 or less still makes one attempt. With the defaults, 3 attempts wait at most 5
    // seconds each for the channel.
    for (int attempt = 0; attempt < std::max(_setup.maxReconnectAttempts, 1); ++attempt) {
        const auto session = std::make_shared<SessionState>();
        session->stub = proto::MatchService::NewStub(_channel);
        const auto deadline = std::chrono::system_clock::now() +
                              std::chrono::duration_cast<std::chrono::milliseconds>(_setup.requestTimeout);
        // Set before the thread starts, so that Disconnect can also cut short an attempt that is
        // not open yet.
        _session = session;
        // The session's thread reads its stream until it ends; it owns all that it touches.
        StartDetached([session, channel = _channel, deadline] {
            if (WaitForConnected(*channel, deadline, session->givenUp)) {
                const auto stream = session->stub->Connect(&session->context, proto::ConnectRequest());
                proto::SessionStarted started;
                // The first message makes the session. Its fields are stored before `open` is set,
                // because the main thread reads them as soon as it sees the flag.
                if (stream->Read(&started)) {
                    session->secret = started.session();
                    session->voiceTicket = started.voice_ticket();
                    session->clientId = started.client_id();
                    session->open = true;
                    // Nothing more is expected here; the blocking Read serves to notice the end of
                    // the stream, when it returns false.
                    while (stream->Read(&started)) {
                    }
                }
                // Finish belongs after the Read that failed, and gives the status with which the
                // stream ended.
                session->reason = stream->Finish().error_message();
            } else {
                session->reason = "the service does not answer";
            }
            // Set last on both paths, so that whoever sees it can read `reason`, and so that the
            // wait below ends when the attempt fails.
            session->ended = true;
        });
        co_await WaitUntil([session] { return session->open || session->ended; });
        if (session->open) {
            Log::Info("Connected to the matchmaking service at {}", _setup.address);
            // Started only for a session that opened, so a failed attempt never reports a lost
            // connection.
            WatchSessionAsync(session);
            co_return true;
        }
        Log::Warning("Cannot reach the matchmaking service at {}: {}", _setup.address, session->reason);
    }
    _session.reset();
    co_return false;
}

Task<> MatchClient::WatchSessionAsync(std::shared_ptr<SessionState> session) {
    co_await WaitUntil([session] { return session->ended.load(); });
    // Disconnect has cleared `_session`, or a newer attempt has replaced it, so the end of this
    // stream must not touch the present state.
    if (_session != session) co_return; // Disconnected on purpose.
    Log::Warning("Lost the matchmaking service: {}", session->reason);
    // Cleared before the event goes out, so that its observers no longer find a current match.
    _currentMatch.reset();
    _lost.OnNext(session->reason);
}

// The pass may outlast its match in `_currentPass`, which leaving does not clear, so the match is
// tested as well.
std::optional<RoomPass> MatchClient::CurrentPass() const {
    if (!_currentMatch || _currentPass.empty()) return std::nullopt;
    return RoomPass{.match = _currentMatch->id, .pass = _currentPass};
}

std::string MatchClient::VoiceTicket() const {
    return IsReady() ? _session->voiceTicket : std::string();
}

void MatchClient::Disconnect() {
    if (!_session) return;
    // The thread ends its stream, and the service the session.
    _session->givenUp = true;
    // The two signals cover different moments: `givenUp` ends the wait for the channel, before
    // there is a call to cancel, and TryCancel ends a blocking Read. The thread holds its own
    // reference to the state, so the client can drop its own at once.
    _session->context.TryCancel();
    _session.reset();
    _currentMatch.reset();
}

void MatchClient::CreateMatch(int maxClients, MatchData data, Done<std::optional<MatchInfo>> done) {
    proto::CreateMatchRequest request;
    // A negative count becomes 0; cast directly, -1 would turn into 4294967295.
    request.set_max_clients(std::uint32_t(std::max(maxClients, 0)));
    *request.mutable_data() = ToProto(data);
    MatchCalls::MatchAsync(*this, "Creating a match", &Stub::CreateMatch, std::move(request), std::move(done), true);
}

void MatchClient::JoinMatch(std::uint64_t id, Done<std::optional<MatchInfo>> done) {
    proto::JoinMatchRequest request;
    request.set_match_id(id);
    MatchCalls::MatchAsync(*this, "Joining a match", &Stub::JoinMatch, std::move(request), std::move(done), true);
}

void MatchClient::SetMatchData(MatchData data, Done<std::optional<MatchInfo>> done) {
    proto::SetMatchDataRequest request;
    // Without a current match the request goes out with id 0 and the service decides the outcome,
    // whereas leaving and destroying are turned down locally.
    request.set_match_id(_currentMatch ? _currentMatch->id : 0);
    *request.mutable_data()->mutable_entries() = ToProto(data);
    MatchCalls::MatchAsync(*this, "Setting the match data", &Stub::SetMatchData, std::move(request), std::move(done),
                           false);
}

void MatchClient::SetMatchData(std::string key, MatchValue value, Done<std::optional<MatchInfo>> done) {
    proto::SetMatchDataRequest request;
    request.set_match_id(_currentMatch ? _currentMatch->id : 0);
    request.mutable_entry()->set_key(std::move(key));
    *request.mutable_entry()->mutable_value() = ToProto(value);
    MatchCalls::MatchAsync(*this, "Setting a match key", &Stub::SetMatchData, std::move(request), std::move(done),
                           false);
}

void MatchClient::GetMatchList(int pageNumber, int resultsPerPage, std::vector<MatchFilter> filters,
                               bool includeMatchData, Done<std::vector<MatchInfo>> done) {
    proto::GetMatchListRequest request;
    request.set_page_number(pageNumber);
    request.set_results_per_page(resultsPerPage);
    request.set_include_match_data(includeMatchData);
    for (const MatchFilter& filter : filters) {
        proto::Filter& added = *request.add_filters();
        added.set_key(filter.key);
        *added.mutable_value() = ToProto(filter.value);
        // Cast by number, so the enumerators of FilterOperation must keep the same values as those
        // of the contract's Operation.
        added.set_operation(proto::Operation(filter.operation));
    }
    MatchCalls::ListAsync(*this, std::move(request), std::move(done));
}

void MatchClient::LeaveMatch(std::function<void(bool)> done) {
    MatchCalls::EndMatchAsync(*this, "Leaving the match", &Stub::LeaveMatch, std::move(done));
}

// Takes the same path as leaving: the current match is forgotten only once the service has
// confirmed.
void MatchClient::DestroyMatch(std::function<void(bool)> done) {
    MatchCalls::EndMatchAsync(*this, "Destroying the match", &Stub::DestroyMatch, std::move(done));
}

} // namespace Services
