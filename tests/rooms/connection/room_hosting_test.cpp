#include "../../services/service_fixture.h"
#include "engine/net/backend/udp_socket.h"
#include "engine/net/manager.h"
#include "rooms/connection/anatomy_network_manager.h"
#include "rooms/matchmaking/match_service_matchmaker.h"
#include "rooms/matchmaking/vr_network_discovery.h"
#include "support/room_peer.h"

using namespace Engine;
using namespace Networking;
using namespace Networking::Matchmaking;
using namespace std::chrono_literals;

namespace {

/// A teacher's device that reaches the school's services and the local network, as the start menu has it.
class Hosting : public Testing::ServiceTest {
protected:
    void SetUp() override {
        StartHost();
        client = Connect("Teacher");
        Node& device = client->GetNode();
        device.Add<Net::Manager>(Net::Settings{});
        manager = device.Add<AnatomyNetworkManager>({
            .vrNetworkDiscovery =
                device.Add<VrNetworkDiscovery>({.port = Testing::FreeUdpPort(), .broadcastAddress = "127.255.255.255"}),
            .matchServiceMatchmaker = device.Add<MatchServiceMatchmaker>({.client = *client}),
            .relayTransport = Net::DirectTransport(),
            .localPort = localPort,
            .lostCheckDelay = 2s,
            .lostCloseDelay = 0.2s,
        });
    }
    bool Create(ServerType type) {
        return Await(manager->CreateServer(
            Presenters::RoomRequest{.name = "Year 2", .maxConnections = 10, .serverType = type}, {}));
    }
    /// In real time, as the room's waits after a lost matchmaker count.
    void RunForReal(std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) RunFrames();
    }

    std::uint16_t localPort = 0;
    Ref<Services::MatchClient> client;
    Ref<AnatomyNetworkManager> manager;
};

// A room on the internet that has ended listens no longer for the services: losing them while the next room, here one
// on the local network, is being opened must not close that room some seconds after it opened.
TEST_F(Hosting, TheServicesLostAfterARoomHasEndedLeaveTheNextRoomOpen) {
    ASSERT_TRUE(Create(ServerType::WAN));
    manager->Disconnect();
    bool lost = false;
    const Subscription heard = client->LostConnection().Subscribe([&lost](const std::string&) { lost = true; });
    host.reset();
    const Task<bool> created = manager->CreateServer(
        Presenters::RoomRequest{.name = "Year 2", .maxConnections = 10, .serverType = ServerType::LAN}, {});
    RunUntil([&] { return lost && created.IsCompleted(); });
    ASSERT_TRUE(created.Result());
    RunForReal(3s);
    EXPECT_EQ(manager->CurrentState(), AnatomyNetworkManager::State::ServerRunning);
    EXPECT_TRUE(Net::ActiveServer());
    manager->Disconnect();
}

// The teacher whose room went with the services learns it back at the start menu, which is told once.
TEST_F(Hosting, ARoomThatTheServicesTookWithThemIsToldOfOnce) {
    ASSERT_TRUE(Create(ServerType::WAN));
    host.reset();
    for (const auto until = std::chrono::steady_clock::now() + 10s;
         Net::ActiveServer() && std::chrono::steady_clock::now() < until;)
        RunFrames();
    std::vector<Presenters::RoomFailure> told;
    const auto listen = [&] {
        return manager->RoomEnded().Subscribe([&told](Presenters::RoomFailure end) { told.push_back(end); });
    };
    listen().Dispose();
    EXPECT_THAT(told, testing::ElementsAre(Presenters::RoomFailure::ServicesLost));
    listen().Dispose();
    EXPECT_EQ(told.size(), 1u);
    // A room left on purpose ends untold.
    ASSERT_TRUE(Create(ServerType::LAN));
    manager->Disconnect();
    RunFrames();
    listen().Dispose();
    EXPECT_EQ(told.size(), 1u);
}

class HostingOnATakenPort : public Hosting {
protected:
    void SetUp() override {
        localPort = taken.Port();
        Hosting::SetUp();
    }
    Net::UdpSocket taken{0, false};
};

TEST_F(HostingOnATakenPort, ARoomOnTheLocalNetworkSaysThatItsPortIsTaken) {
    Testing::ExpectError("The room could not be opened");
    EXPECT_FALSE(Create(ServerType::LAN));
    EXPECT_EQ(manager->LastFailure(), Presenters::RoomFailure::PortTaken);
    EXPECT_FALSE(Net::ActiveServer());
}

} // namespace
