#pragma once

#include "services/contract/match_service.grpc.pb.h"
#include "services/matchmaking/match_table.h"
#include "services/matchmaking/room_passes.h"

#include <condition_variable>
#include <thread>

namespace Services {

/// The matchmaking part of the service: the remote calls on the match table. A client first opens a session with
/// `Connect`, whose stream stays open for as long as the session lasts; the session's secret, in every later call's
/// "session" metadata, says who calls. When the stream ends, so does the session. Who creates or joins a match is given
/// the match's pass to its voice.
class MatchService final : public osmira::services::MatchService::CallbackService {
public:
    /// Gives the passes of the setup's `passes`, or none without them.
    explicit MatchService(MatchTable::Setup setup);
    ~MatchService() override;

    /// Refuses the calls that follow; the server's shutdown ends the open sessions.
    void Close();
    MatchTable& Table() { return _table; }

private:
    using Context = grpc::CallbackServerContext;
    class SessionStream;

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
    /// Tells a shared store, now and then, that this process's matches are still wanted.
    void KeepMatchesAlive();

    MatchTable _table;
    MatchStore& _store;
    RoomPasses* _passes;
    std::mutex _mutex;
    bool _closed = false;
    std::condition_variable _wake;
    std::thread _keeper;
};

} // namespace Services
