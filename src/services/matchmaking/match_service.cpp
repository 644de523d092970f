#include "services/matchmaking/match_service.h"

#include "engine/core/log.h"

namespace Services {
namespace {

using namespace osmira::services;
using Engine::Log::Info;
using Engine::Log::Warning;
using Reason = RefusedCall::Reason;

constexpr int MaxEntries = 64, MaxKeyLength = 256, MaxTextLength = 4096, MaxClients = 1024, MaxPerPage = 1000,
              MaxFilters = 32;
constexpr auto KeepAlivePeriod = std::chrono::seconds(20);

grpc::StatusCode CodeOf(Reason reason) {
    switch (reason) {
    case Reason::Invalid: return grpc::StatusCode::INVALID_ARGUMENT;
    case Reason::NotFound: return grpc::StatusCode::NOT_FOUND;
    case Reason::NotAllowed: return grpc::StatusCode::PERMISSION_DENIED;
    case Reason::Full: return grpc::StatusCode::RESOURCE_EXHAUSTED;
    }
    return grpc::StatusCode::UNKNOWN;
}

void CheckEntry(const Entry& entry) {
    if (entry.key().empty() || entry.key().size() > MaxKeyLength)
        throw RefusedCall(Reason::Invalid, fmt::format("A key must have 1 to {} bytes", MaxKeyLength));
    if (entry.value().kind_case() == Value::KIND_NOT_SET)
        throw RefusedCall(Reason::Invalid, fmt::format("The key \"{}\" has no value", entry.key()));
    if (entry.value().text().size() > MaxTextLength)
        throw RefusedCall(Reason::Invalid,
                          fmt::format("The value of \"{}\" is over {} bytes", entry.key(), MaxTextLength));
}

/// Sets each entry in turn: a new key goes at the end, a known one keeps its place.
void SetEntries(Match& match, const google::protobuf::RepeatedPtrField<Entry>& entries) {
    for (const Entry& entry : entries) {
        CheckEntry(entry);
        const auto found = std::ranges::find(*match.mutable_data(), entry.key(), &Entry::key);
        if (found != match.mutable_data()->end())
            *found->mutable_value() = entry.value();
        else if (match.data_size() < MaxEntries)
            *match.add_data() = entry;
        else
            throw RefusedCall(Reason::Invalid, fmt::format("A match holds at most {} keys", MaxEntries));
    }
}

Match Found(std::optional<Match> match, std::uint64_t id) {
    if (!match) throw RefusedCall(Reason::NotFound, fmt::format("There is no match {:x}", id));
    return std::move(*match);
}

} // namespace

/// One session's open stream. It ends when the client goes, or is cut off, or when the server stops.
class MatchService::SessionStream final : public grpc::ServerWriteReactor<SessionStarted> {
public:
    SessionStream(MatchService& service, SessionStarted started) : _service(service), _started(std::move(started)) {
        StartWrite(&_started);
    }

private:
    void OnWriteDone(bool ok) override {
        if (!ok) End();
    }
    void OnCancel() override { End(); }
    void OnDone() override {
        _service.EndSession(_started.session());
        delete this;
    }
    void End() {
        std::call_once(_ended, [this] { Finish(grpc::Status::OK); });
    }

    MatchService& _service;
    SessionStarted _started;
    std::once_flag _ended;
};

MatchService::MatchService(Setup setup) : _setup(setup), _keeper([this] { KeepMatchesAlive(); }) {}

MatchService::~MatchService() {
    Close();
    _keeper.join();
}

void MatchService::Close() {
    const std::scoped_lock lock(_mutex);
    _closed = true;
    _wake.notify_all();
}

int MatchService::SessionCount() {
    const std::scoped_lock lock(_mutex);
    return int(_sessions.size());
}

grpc::ServerWriteReactor<SessionStarted>* MatchService::Connect(Context* context, const ConnectRequest*) {
    SessionStarted started;
    started.set_session(RandomSecret());
    started.set_client_id(RandomId());
    {
        const std::scoped_lock lock(_mutex);
        if (_closed) {
            auto* refused = new SessionStream(*this, {});
            refused->Finish(grpc::Status(grpc::StatusCode::UNAVAILABLE, "The service is stopping"));
            return refused;
        }
        _sessions[started.session()] = {.clientId = started.client_id()};
    }
    Info("A session began for client {:x}, from {}", started.client_id(), context->peer());
    return new SessionStream(*this, std::move(started));
}

void MatchService::EndSession(const std::string& secret) {
    Session session;
    {
        const std::scoped_lock lock(_mutex);
        const auto found = _sessions.find(secret);
        if (found == _sessions.end()) return;
        session = std::move(found->second);
        _sessions.erase(found);
    }
    Info("The session of client {:x} ended", session.clientId);
    try {
        for (const std::uint64_t id : session.created) _setup.store.Remove(id);
        for (const std::uint64_t id : session.joined)
            _setup.store.Update(
                id, [](Match& match) { match.set_clients(match.clients() - std::min(match.clients(), 1u)); });
    } catch (const std::exception& error) {
        Warning("The matches of client {:x} could not all be ended: {}", session.clientId, error.what());
    }
}

std::uint64_t MatchService::ClientOf(const std::string& secret) {
    const std::scoped_lock lock(_mutex);
    const auto found = _sessions.find(secret);
    if (found == _sessions.end() || _closed) throw RefusedCall(Reason::NotAllowed, "The call names no open session");
    return found->second.clientId;
}

void MatchService::KeepMatchesAlive() {
    std::unique_lock lock(_mutex);
    while (!_wake.wait_for(lock, KeepAlivePeriod, [this] { return _closed; })) {
        std::vector<std::uint64_t> ids;
        for (const auto& [secret, session] : _sessions)
            ids.insert(ids.end(), session.created.begin(), session.created.end());
        lock.unlock();
        Engine::Log::Guarded("Keeping the matches alive", [&] { _setup.store.KeepAlive(ids); });
        lock.lock();
    }
}

grpc::ServerUnaryReactor* MatchService::Answer(Context* context, const std::function<void(const std::string&)>& work) {
    grpc::ServerUnaryReactor* reactor = context->DefaultReactor();
    const auto& metadata = context->client_metadata();
    const auto found = metadata.find("session");
    const std::string secret = found == metadata.end() ? "" : std::string(found->second.data(), found->second.size());
    try {
        work(secret);
        reactor->Finish(grpc::Status::OK);
    } catch (const RefusedCall& refused) {
        reactor->Finish(grpc::Status(CodeOf(refused.reason), refused.what()));
    } catch (const std::exception& error) {
        Warning("A call from {} failed: {}", context->peer(), error.what());
        reactor->Finish(grpc::Status(grpc::StatusCode::UNAVAILABLE, "The match table cannot be reached"));
    }
    return reactor;
}

grpc::ServerUnaryReactor* MatchService::CreateMatch(Context* context, const CreateMatchRequest* request,
                                                    MatchReply* reply) {
    return Answer(context, [&](const std::string& secret) {
        const std::uint64_t client = ClientOf(secret);
        if (request->max_clients() < 1 || request->max_clients() > MaxClients)
            throw RefusedCall(Reason::Invalid, fmt::format("A match is for 1 to {} clients", MaxClients));
        Match match;
        match.set_client_id(client);
        match.set_max_clients(request->max_clients());
        match.set_clients(1);
        SetEntries(match, request->data());
        {
            const std::scoped_lock lock(_mutex);
            if (std::ssize(_sessions.at(secret).created) >= _setup.matchesPerSession)
                throw RefusedCall(Reason::Full,
                                  fmt::format("A session holds at most {} matches", _setup.matchesPerSession));
        }
        _setup.store.Create(match);
        const std::scoped_lock lock(_mutex);
        const auto session = _sessions.find(secret);
        if (session == _sessions.end()) {
            // It ended while the match was being made.
            _setup.store.Remove(match.id());
            throw RefusedCall(Reason::NotAllowed, "The session ended");
        }
        session->second.created.insert(match.id());
        *reply->mutable_match() = std::move(match);
    });
}

grpc::ServerUnaryReactor* MatchService::JoinMatch(Context* context, const JoinMatchRequest* request,
                                                  MatchReply* reply) {
    return Answer(context, [&](const std::string& secret) {
        const std::uint64_t client = ClientOf(secret);
        {
            const std::scoped_lock lock(_mutex);
            if (_sessions.at(secret).joined.contains(request->match_id()))
                throw RefusedCall(Reason::Invalid, "This client is in that match already");
        }
        *reply->mutable_match() =
            Found(_setup.store.Update(request->match_id(),
                                      [&](Match& match) {
                                          if (match.client_id() == client)
                                              throw RefusedCall(Reason::Invalid, "This client made that match");
                                          if (match.clients() >= match.max_clients())
                                              throw RefusedCall(Reason::Full, "The match is full");
                                          match.set_clients(match.clients() + 1);
                                      }),
                  request->match_id());
        const std::scoped_lock lock(_mutex);
        if (const auto session = _sessions.find(secret); session != _sessions.end())
            session->second.joined.insert(request->match_id());
    });
}

grpc::ServerUnaryReactor* MatchService::SetMatchData(Context* context, const SetMatchDataRequest* request,
                                                     MatchReply* reply) {
    return Answer(context, [&](const std::string& secret) {
        const std::uint64_t client = ClientOf(secret);
        if (request->change_case() == SetMatchDataRequest::CHANGE_NOT_SET)
            throw RefusedCall(Reason::Invalid, "The call changes nothing");
        if (request->has_data() && request->data().entries_size() > MaxEntries)
            throw RefusedCall(Reason::Invalid, fmt::format("A match holds at most {} keys", MaxEntries));
        *reply->mutable_match() =
            Found(_setup.store.Update(request->match_id(),
                                      [&](Match& match) {
                                          if (match.client_id() != client)
                                              throw RefusedCall(Reason::NotAllowed,
                                                                "Only the client that made a match may change it");
                                          if (request->has_data()) {
                                              match.clear_data();
                                              SetEntries(match, request->data().entries());
                                          } else {
                                              google::protobuf::RepeatedPtrField<Entry> one;
                                              *one.Add() = request->entry();
                                              SetEntries(match, one);
                                          }
                                      }),
                  request->match_id());
    });
}

grpc::ServerUnaryReactor* MatchService::GetMatchList(Context* context, const GetMatchListRequest* request,
                                                     MatchList* reply) {
    return Answer(context, [&](const std::string& secret) {
        ClientOf(secret);
        if (request->page_number() < 0 || request->results_per_page() < 1 || request->results_per_page() > MaxPerPage)
            throw RefusedCall(Reason::Invalid, fmt::format("A page is 0 or more, of 1 to {} matches", MaxPerPage));
        if (request->filters_size() > MaxFilters)
            throw RefusedCall(Reason::Invalid, fmt::format("A list takes at most {} filters", MaxFilters));
        const std::vector<Filter> filters(request->filters().begin(), request->filters().end());
        CheckFilters(filters);
        for (Match& match : _setup.store.List(filters, request->page_number(), request->results_per_page())) {
            if (!request->include_match_data()) match.clear_data();
            *reply->add_matches() = std::move(match);
        }
    });
}

grpc::ServerUnaryReactor* MatchService::LeaveMatch(Context* context, const MatchIdRequest* request, Done*) {
    return Answer(context, [&](const std::string& secret) {
        ClientOf(secret);
        {
            const std::scoped_lock lock(_mutex);
            if (!_sessions.at(secret).joined.erase(request->match_id()))
                throw RefusedCall(Reason::NotFound, "This client is not in that match");
        }
        _setup.store.Update(request->match_id(),
                            [](Match& match) { match.set_clients(match.clients() - std::min(match.clients(), 1u)); });
    });
}

grpc::ServerUnaryReactor* MatchService::DestroyMatch(Context* context, const MatchIdRequest* request, Done*) {
    return Answer(context, [&](const std::string& secret) {
        ClientOf(secret);
        {
            const std::scoped_lock lock(_mutex);
            if (!_sessions.at(secret).created.contains(request->match_id())) {
                const bool exists = _setup.store.Find(request->match_id()).has_value();
                throw RefusedCall(exists ? Reason::NotAllowed : Reason::NotFound,
                                  exists ? "Only the client that made a match may destroy it"
                                         : "There is no such match");
            }
        }
        _setup.store.Remove(request->match_id());
        const std::scoped_lock lock(_mutex);
        if (const auto session = _sessions.find(secret); session != _sessions.end())
            session->second.created.erase(request->match_id());
    });
}

} // namespace Services
