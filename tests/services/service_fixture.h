#pragma once

#include "engine/net/transport.h"
#include "services/matchmaking/match_client.h"
#include "services/server/service_host.h"
#include "support/child_process.h"
#include "support/redis_server.h"
#include "support/world_test.h"

namespace Testing {

/// The services on loopback, with throwaway certificates, and a world whose clients call them. The clock is fixed, but
/// the network is real, so waits for it are bounded in real time.
class ServiceTest : public WorldTest {
protected:
    Services::ServiceHost::Setup HostSetup(const std::string& store = "memory") const;
    /// Starts `host` with the memory store, or Redis when `redis` is set.
    void StartHost(bool redis = false);
    /// A client on a node of its own, connected.
    Services::MatchClient& Connect(const std::string& name = "Client");
    void RunUntil(const std::function<bool()>& condition);
    template <class T>
    T Await(const Engine::Task<T>& task) {
        RunUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }

    /// The outcome of a match call, when it has come.
    struct Answer {
        std::optional<bool> success;
        std::optional<Services::MatchInfo> match;
        std::vector<Services::MatchInfo> list;
    };
    Answer& Create(Services::MatchClient& client, int maxClients, Services::MatchData data);
    Answer& Join(Services::MatchClient& client, std::uint64_t id);
    Answer& List(Services::MatchClient& client, std::vector<Services::MatchFilter> filters, int page = 0,
                 int perPage = 100);
    bool Leave(Services::MatchClient& client);
    bool Destroy(Services::MatchClient& client);
    Answer& Finish(Answer& answer);

    TemporaryFolder serviceFolder;
    std::unique_ptr<RedisServer> redis;
    std::unique_ptr<Services::ServiceHost> host;
    std::deque<Answer> answers;
};

/// A member that calls a relay's room as a device does, and shows it `ticket` unless that is empty.
std::unique_ptr<Engine::Net::Transport> CallRoom(std::uint16_t relayPort, const Engine::Net::Transport& room,
                                                 const std::string& ticket);

/// A caller that gives a relay's room its code, and then, whether it was let in or not, shows `ticket` if there is
/// one and sends `packet` if there is one, as a program of no school's might.
struct Stranger {
    Stranger(std::string what, const Engine::Net::Transport& room, std::optional<std::string> ticket,
             Engine::Bytes packet);
    void Poll();

    std::string what;
    std::optional<std::string> ticket;
    Engine::Bytes packet;
    std::unique_ptr<Engine::Net::Transport> call;
    bool dropped = false;
};

/// Runs the room's host, the student and the strangers until every stranger is dropped, and expects that the host
/// hears of the student alone and of the packet that it sent once it was in, and of nothing that a stranger sent.
void ExpectOnlyTheStudentIn(Engine::Net::Transport& room, Engine::Net::Transport& student,
                            const std::vector<std::unique_ptr<Stranger>>& strangers);

} // namespace Testing
