#pragma once

#include "services/contract/match_service.grpc.pb.h"
#include "services/matchmaking/match_store.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace Services {

/// The matchmaking part of the service: the remote calls on the match table. A client first opens a session with
/// `Connect`; the session's secret, in every later call's "session" metadata, says who calls. Only the session that
/// created a match may change or destroy it, and when a session ends, its matches go and it leaves what it joined.
class MatchService final : public osmira::services::MatchService::CallbackService {
public:
    struct Setup {
        MatchStore& store;
        /// How many matches one session may hold at once.
        int matchesPerSession = 16;
    };
    explicit MatchService(Setup setup);
    ~MatchService() override;

    /// Ends every session; the calls that follow are refused.
    void Close();
    int SessionCount();

private:
    using Context = grpc::CallbackServerContext;
    class SessionStream;

    struct Session {
        std::uint64_t clientId;
        std::set<std::uint64_t> created, joined;
    };

    grpc::ServerWriteReactor<osmira::services::SessionStarted>*
    Connect(Context* context, const osmira::services::ConnectRequest*) override;
    grpc::ServerUnaryReactor* CreateMatch(Context* context, const osmira::services::CreateMatchRequest* request,
                                          osmira::services::MatchReply* reply) override;
    grpc::ServerUnaryReactor* JoinMatch(Context* context, const osmira::services::JoinMatchRequest* request,
                                        osmira::services::MatchReply* reply) override;
    grpc::ServerUnaryReactor* SetMatchData(Context* context, const osmira::services::SetMatchDataRequest* request,
                                           osmira::services::MatchReply* reply) override;
    grpc::ServerUnaryReactor* GetMatchList(Context* context, const osmira::services::GetMatchListRequest* request,
                                           osmira::services::MatchList* reply) override;
    grpc::ServerUnaryReactor* LeaveMatch(Context* context, const osmira::services::MatchIdRequest* request,
                                         osmira::services::Done* reply) override;
    grpc::ServerUnaryReactor* DestroyMatch(Context* context, const osmira::services::MatchIdRequest* request,
                                           osmira::services::Done* reply) override;

    /// Answers the call with what `work` does for the calling session, or with the reason it was refused.
    grpc::ServerUnaryReactor* Answer(Context* context, const std::function<void(const std::string& secret)>& work);
    /// The calling session's client id; throws `RefusedCall` if the secret names no live session.
    std::uint64_t ClientOf(const std::string& secret);
    void EndSession(const std::string& secret);
    void KeepMatchesAlive();

    Setup _setup;
    std::mutex _mutex;
    std::map<std::string, Session> _sessions;
    std::map<std::string, SessionStream*> _streams;
    bool _closed = false;
    std::condition_variable _wake;
    std::thread _keeper;
};

} // namespace Services
