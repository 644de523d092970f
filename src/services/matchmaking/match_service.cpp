/*
 * Serves the remote calls on the match table through gRPC's callback interface. Connect opens a
 * session in the table and ties it to a stream reactor, whose end closes the session again. The
 * other calls go through Answer, which hands the caller's session secret to a piece of work on the
 * table. Beside them a keeper thread renews this process's matches and sessions in the store until
 * Close.
 */
#include "services/matchmaking/match_service.h"

#include "engine/core/log.h"
#include "services/server/answer.h"

namespace Services {
namespace {

using namespace osmira::services;

// Well within the minute after which a shared store forgets: after one missed beat, the next still
// comes about 40 seconds after the last good one.
constexpr auto KeepAlivePeriod = std::chrono::seconds(20);

} // namespace

/// One session's open stream. It ends when the client goes, or is cut off, or when the server stops.
class MatchService::SessionStream final : public grpc::ServerWriteReactor<SessionStarted> {
public:
    SessionStream(MatchTable& table, SessionStarted started) : _table(table), _started(std::move(started)) {
        // gRPC reads the message until OnWriteDone, so it lives in the reactor and not in the
        // caller's scope.
        StartWrite(&_started);
    }

private:
    void OnWriteDone(bool ok) override {
        // A successful write calls for nothing: leaving the stream unfinished is what keeps the
        // session open.
        if (!ok) End();
    }
    void OnCancel() override { End(); }
    void OnDone() override {
        // OnDone is gRPC's last call on the reactor, whichever way the stream ended, so the
        // session is closed in this one place and the object can delete itself.
        _table.EndSession(_started.session());
        delete this;
    }
    void End() {
        // A failed write and a cancellation can both arrive, even at once on two threads, but
        // Finish may be called only once.
        std::call_once(_ended, [this] { Finish(grpc::Status::OK); });
    }

    MatchTable& _table;
    SessionStarted _started;
    std::once_flag _ended;
};

// `_keeper` is the last member, so its thread starts when the mutex, the flag and the condition
// variable exist. The store is held by reference and must outlive the service.
MatchService::MatchService(MatchTable::Setup setup)
    : _table(setup), _store(setup.store), _passes(setup.passes), _keeper([this] { KeepMatchesAlive(); }) {}

MatchService::~MatchService() {
    // Must come before the join, or the keeper would never leave its loop.
    Close();
    _keeper.join();
}

void MatchService::Close() {
    _table.Close();
    const std::scoped_lock lock(_mutex);
    // Set under the mutex, so that the change cannot slip in between the keeper's test and its
    // wait and leave it asleep for a whole period.
    _closed = true;
    _wake.notify_all();
}

void MatchService::KeepMatchesAlive() {
    std::unique_lock lock(_mutex);
    // The wait gives false when the period runs out, which brings a beat, and true once closed,
    // which ends the loop.
    while (!_wake.wait_for(lock, KeepAlivePeriod, [this] { return _closed; })) {
        // Released during the call to the store, so that a slow store does not hold up Close.
        lock.unlock();
        Engine::Log::Guarded("Keeping the matches alive",
                             [&] { _store.KeepAlive(_table.CreatedMatches(), _table.Tickets()); });
        lock.lock();
    }
}

grpc::ServerWriteReactor<SessionStarted>* MatchService::Connect(Context* context, const ConnectRequest*) {
    class Refused final : public grpc::ServerWriteReactor<SessionStarted> {
    public:
        // Finishing at once still needs a reactor that lives until OnDone, hence an object that
        // deletes itself.
        explicit Refused(const grpc::Status& status) { Finish(status); }
        void OnDone() override { delete this; }
    };
    std::optional<SessionStarted> started;
    try {
        started = _table.OpenSession({.address = AddressOf(*context), .credential = CredentialOf(*context)});
    } catch (const RefusedCall& refused) {
        return new Refused(grpc::Status(StatusCodeOf(refused.reason), refused.what()));
    }
    if (!started) return new Refused(grpc::Status(grpc::StatusCode::UNAVAILABLE, "The service is stopping"));
    Engine::Log::Info("A session began for client {:x}, from {}", started->client_id(), context->peer());
    return new SessionStream(_table, std::move(*started));
}

// The handlers' lambdas capture their parameters by reference, so `work` must run before the
// handler returns.
grpc::ServerUnaryReactor* MatchService::Answer(Context* context, const std::function<void(const std::string&)>& work) {
    return AnswerForSession(context, "A call", "The match table cannot be reached", work);
}

grpc::ServerUnaryReactor* MatchService::CreateMatch(Context* context, const CreateMatchRequest* request,
                                                    MatchReply* reply) {
    return Answer(context, [&](const std::string& secret) {
        *reply->mutable_match() = _table.Create(secret, *request);
        // Made after Create, since the pass is for the id that the match has just been given.
        // Without `_passes` the field stays unset.
        if (_passes) reply->set_pass(_passes->For(reply->match().id()));
    });
}

grpc::ServerUnaryReactor* MatchService::JoinMatch(Context* context, const JoinMatchRequest* request,
                                                  MatchReply* reply) {
    return Answer(context, [&](const std::string& secret) {
        *reply->mutable_match() = _table.Join(secret, *request);
        if (_passes) reply->set_pass(_passes->For(reply->match().id()));
    });
}

grpc::ServerUnaryReactor* MatchService::SetMatchData(Context* context, const SetMatchDataRequest* request,
                                                     MatchReply* reply) {
    // Sends no pass: the client keeps the one it got on creating or joining.
    return Answer(context,
                  [&](const std::string& secret) { *reply->mutable_match() = _table.SetData(secret, *request); });
}

grpc::ServerUnaryReactor* MatchService::GetMatchList(Context* context, const GetMatchListRequest* request,
                                                     MatchList* reply) {
    return Answer(context, [&](const std::string& secret) { *reply = _table.List(secret, *request); });
}

grpc::ServerUnaryReactor* MatchService::LeaveMatch(Context* context, const MatchIdRequest* request, Done*) {
    // Nothing is written to the reply; the status alone tells the client how it went.
    return Answer(context, [&](const std::string& secret) { _table.Leave(secret, *request); });
}

grpc::ServerUnaryReactor* MatchService::DestroyMatch(Context* context, const MatchIdRequest* request, Done*) {
    return Answer(context, [&](const std::string& secret) { _table.Destroy(secret, *request); });
}

} // namespace Services
