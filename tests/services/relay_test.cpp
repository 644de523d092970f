#include "engine/net/relay/relay_transport.h"
#include "engine/net/settings.h"
#include "services/matchmaking/memory_store.h"
#include "services/relay/relay.h"
#include "support/test_support.h"

namespace {

using namespace Engine;
using namespace std::chrono_literals;
using Net::Transport;

std::unique_ptr<Transport> OpenRoom(std::uint16_t relayPort) {
    auto room = Net::RelayTransport("127.0.0.1", relayPort)->Listen({.listenAddress = "127.0.0.1"}, 4);
    for (const auto limit = std::chrono::steady_clock::now() + 20s;
         !room->ServerAddress() && std::chrono::steady_clock::now() < limit;)
        room->Poll();
    EXPECT_TRUE(room->ServerAddress());
    return room;
}

TEST(Relays, ANewRoomGoesToTheLeastLoaded) {
    Services::MemoryStore store;
    const Services::Relay::Setup setup{.port = 0, .firstRoomPort = 0, .lastRoomPort = 0, .beatPeriod = 50ms};
    const Services::Relay first(setup, store), second(setup, store);
    for (const auto limit = std::chrono::steady_clock::now() + 20s;
         store.Relays().size() < 2 && std::chrono::steady_clock::now() < limit;) {
    }
    ASSERT_EQ(store.Relays().size(), 2u);

    // Each host asks the first relay; the second room is sent on to the idle one.
    const auto one = OpenRoom(first.Server().Port()), two = OpenRoom(first.Server().Port());
    EXPECT_EQ(first.Server().RoomCount(), 1);
    EXPECT_EQ(second.Server().RoomCount(), 1);
    EXPECT_NE(one->ServerAddress()->port, two->ServerAddress()->port);
}

TEST(Relays, CarryBothChannelsAndTellTheHostWhoCameAndWent) {
    Services::MemoryStore store;
    const Services::Relay relay({.port = 0, .firstRoomPort = 0, .lastRoomPort = 0}, store);
    const auto room = OpenRoom(relay.Server().Port());
    auto member = Net::DirectTransport()->Call({.address = "127.0.0.1", .port = room->ServerAddress()->port});

    std::vector<Transport::Event> atHost, atMember;
    const auto until = [&](const std::function<bool()>& condition) {
        for (const auto limit = std::chrono::steady_clock::now() + 20s;
             !condition() && std::chrono::steady_clock::now() < limit;) {
            for (auto& event : room->Poll()) atHost.push_back(std::move(event));
            if (member)
                for (auto& event : member->Poll()) atMember.push_back(std::move(event));
            room->Flush();
            if (member) member->Flush();
        }
        ASSERT_TRUE(condition());
    };
    until([&] { return !atHost.empty() && !atMember.empty(); });
    ASSERT_EQ(atHost[0].kind, Transport::Event::Kind::Connected);
    const int peer = atHost[0].peer;

    const Bytes big(Net::MaxPacketSize, 9), small{1, 2, 3};
    member->Send(1, big);
    room->Send(peer, small, Net::Channel::Unreliable);
    until([&] { return atHost.size() == 2 && atMember.size() == 2; });
    EXPECT_EQ(atHost[1].packet, big);
    EXPECT_EQ(atMember[1].packet, small);
    EXPECT_EQ(atMember[1].channel, Net::Channel::Unreliable);

    member.reset();
    until([&] { return atHost.size() == 3; });
    EXPECT_EQ(atHost[2].kind, Transport::Event::Kind::Disconnected);
    EXPECT_EQ(atHost[2].peer, peer);
}

} // namespace
