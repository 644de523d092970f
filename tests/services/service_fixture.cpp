/*
 * Runs the services inside a test and turns their callbacks and tasks into plain calls that return
 * when the answer is there. Every wait goes through RunUntil, which runs the world's frames until
 * a condition holds or 30 seconds of real time have passed. A host has to be started before a
 * client connects, since the client takes its port and certificate from it. The free functions at
 * the end play the members and strangers that call a relay's room, for tests that have a room
 * already open.
 */
#include "service_fixture.h"

#include "engine/net/relay/relay_protocol.h"
#include "engine/net/relay/relay_transport.h"
#include "engine/net/settings.h"

#include <hiredis/hiredis.h>

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {

// Ports are left at 0 and the one taken for calls is read back from the host, so several hosts can
// run side by side. Hosts of one test share the data folder.
Services::ServiceHost::Setup ServiceTest::HostSetup(const std::string& store) const {
    return {.listenAddress = "127.0.0.1",
            .callPort = 0,
            .voicePort = 0,
            .relaySetup = {.port = 0, .firstRoomPort = 0, .lastRoomPort = 0, .publicAddress = "127.0.0.1"},
            .store = store,
            .dataFolder = serviceFolder.Path(),
            .names = {"127.0.0.1"}};
}

// The Redis server is made once and kept, so starting again returns to the same store. A new host
// is built before the one that it replaces is destroyed.
void ServiceTest::StartHost(bool withRedis) {
    if (withRedis && !redis) redis = std::make_unique<RedisServer>();
    host = std::make_unique<Services::ServiceHost>(HostSetup(withRedis ? redis->Address() : "memory"));
}

Services::MatchClient& ServiceTest::Connect(const std::string& name) {
    auto& client = NewNode(name).Add<Services::MatchClient>(
        {.address = fmt::format("127.0.0.1:{}", host->CallPort()), .authority = host->Tls().device});
    EXPECT_TRUE(Await(client.ConnectAsync()));
    return client;
}

// The condition is tested once more after the loop, so one that comes true in the last frames
// still counts.
void ServiceTest::RunUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + 30s;
    while (!condition() && std::chrono::steady_clock::now() < limit) RunFrames();
    ASSERT_TRUE(condition());
}

ServiceTest::Answer& ServiceTest::Finish(Answer& answer) {
    RunUntil([&] { return answer.success.has_value(); });
    return answer;
}

ServiceTest::Answer& ServiceTest::Create(Services::MatchClient& client, int maxClients, Services::MatchData data) {
    // The callback writes into this element later, through a reference. A deque keeps its elements
    // in place when more are added at the end, so earlier answers stay valid; a vector would move
    // them.
    Answer& answer = answers.emplace_back();
    client.CreateMatch(maxClients, std::move(data), [&](bool success, auto match) {
        answer.success = success;
        answer.match = match;
    });
    return Finish(answer);
}

ServiceTest::Answer& ServiceTest::Join(Services::MatchClient& client, std::uint64_t id) {
    Answer& answer = answers.emplace_back();
    client.JoinMatch(id, [&](bool success, auto match) {
        answer.success = success;
        answer.match = match;
    });
    return Finish(answer);
}

ServiceTest::Answer& ServiceTest::List(Services::MatchClient& client, std::vector<Services::MatchFilter> filters,
                                       int page, int perPage) {
    Answer& answer = answers.emplace_back();
    client.GetMatchList(page, perPage, std::move(filters), true, [&](bool success, auto list) {
        answer.success = success;
        answer.list = list;
    });
    return Finish(answer);
}

bool ServiceTest::Leave(Services::MatchClient& client) {
    Answer& answer = answers.emplace_back();
    client.LeaveMatch([&](bool success) { answer.success = success; });
    return *Finish(answer).success;
}

bool ServiceTest::Destroy(Services::MatchClient& client) {
    Answer& answer = answers.emplace_back();
    client.DestroyMatch([&](bool success) { answer.success = success; });
    return *Finish(answer).success;
}

// The room must already have its address, as both the port and the code are read from it.
std::unique_ptr<Net::Transport> CallRoom(std::uint16_t relayPort, const Net::Transport& room,
                                         const std::string& ticket) {
    return Net::RelayTransport("127.0.0.1", relayPort, [ticket] { return ticket; })
        ->Call({.address = "127.0.0.1", .port = room.ServerAddress()->port, .roomCode = room.ServerAddress()->code});
}

// Calls over the direct transport with the right code, so whatever turns this caller away is its
// ticket or the lack of one. Poll makes the ticket frame by hand.
Stranger::Stranger(std::string what, const Net::Transport& room, std::optional<std::string> ticket, Bytes packet)
    : what(std::move(what)),
      ticket(std::move(ticket)),
      packet(std::move(packet)),
      call(Net::DirectTransport()->Call(
          {.address = "127.0.0.1", .port = room.ServerAddress()->port, .roomCode = room.ServerAddress()->code})) {}

// Sends everything as soon as it is connected, the ticket first, without waiting for an answer.
// `dropped` stays true once set, so polling can go on after the call has ended.
void Stranger::Poll() {
    for (const auto& event : call->Poll()) {
        if (event.kind == Net::Transport::Event::Kind::Connected) {
            if (ticket) call->Send(1, Net::Relay::MakeFrame(Net::Relay::Kind::Ticket, *ticket));
            if (!packet.empty()) call->Send(1, packet);
        }
        dropped |= event.kind == Net::Transport::Event::Kind::Disconnected;
    }
    call->Flush();
}

void ExpectOnlyTheStudentIn(Net::Transport& room, Net::Transport& student,
                            const std::vector<std::unique_ptr<Stranger>>& strangers) {
    using Kind = Net::Transport::Event::Kind;
    std::vector<Net::Transport::Event> atHost;
    bool studentIn = false;
    const Bytes own{7};
    for (const auto limit = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < limit;) {
        for (auto& event : room.Poll()) atHost.push_back(std::move(event));
        for (const auto& event : student.Poll())
            if (event.kind == Kind::Connected) {
                studentIn = true;
                student.Send(1, own);
            }
        for (const auto& stranger : strangers) stranger->Poll();
        room.Flush();
        student.Flush();
        // Waits for the last stranger to be dropped even when the student's two events are already
        // in, so that a stranger's packet has its chance to reach the host. With >= a surplus
        // event does not keep the loop going, and the exact count below reports it.
        if (std::ranges::all_of(strangers, &Stranger::dropped) && atHost.size() >= 2) break;
    }
    for (const auto& stranger : strangers) EXPECT_TRUE(stranger->dropped) << stranger->what;
    EXPECT_TRUE(studentIn);
    // Stops here if the count is wrong, as the lines below index both events.
    ASSERT_EQ(atHost.size(), 2u);
    EXPECT_EQ(atHost[0].kind, Kind::Connected);
    EXPECT_EQ(atHost[1].kind, Kind::Packet);
    EXPECT_EQ(atHost[1].packet, own);
}

} // namespace Testing
