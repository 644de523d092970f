/*
 * Runs relays on loopback and checks to whom they give a room, whom they let into it and what they
 * carry between its host and its members. Hosts ask for rooms over the relay transport, members
 * call through CallRoom, and callers that should be turned away come over the direct transport.
 * Sessions and matches live in a memory store that the test changes itself, so a ticket can be
 * made good or bad at a chosen moment. Transports move on as the test polls and flushes them, in
 * loops that end at a real-time limit, so a failure shows as an expectation and not as a hang.
 */
#include "engine/net/relay/relay_server.h"
#include "engine/net/relay/relay_transport.h"
#include "engine/net/settings.h"
#include "service_fixture.h"
#include "services/matchmaking/memory_store.h"
#include "services/relay/relay.h"

#include <map>

namespace {

using namespace Engine;
using namespace std::chrono_literals;
using Net::Transport;
using Testing::CallRoom;
using Testing::Stranger;

/// A host's room, for which it shows `ticket`; whether the relay opened it, or closed it, is in `closed`.
std::unique_ptr<Transport> AskForRoom(std::uint16_t relayPort, const std::string& ticket, bool& closed) {
    // The callback holds a copy of the ticket, so it can still be called after the caller's string
    // has gone.
    auto room = Net::RelayTransport("127.0.0.1", relayPort, [ticket] {
                    return ticket;
                })->Listen({.listenAddress = "127.0.0.1"}, 4);
    // Cleared on each request, so a flag that the caller uses again tells of this room alone.
    closed = false;
    // Ends at an address, a Closed event or 20 seconds, whichever comes first. After a time-out
    // the room has no address and `closed` is still false, so callers check both outcomes.
    for (const auto limit = std::chrono::steady_clock::now() + 20s;
         !room->ServerAddress() && !closed && std::chrono::steady_clock::now() < limit;)
        for (const auto& event : room->Poll()) closed |= event.kind == Transport::Event::Kind::Closed;
    return room;
}

/// The ticket of a live session in `match`.
std::string SessionIn(Services::MatchStore& store, std::uint64_t match) {
    // Each session gets a ticket of its own, since a relay opens one room at a time for a ticket.
    const std::string ticket = Services::RandomSecret();
    store.AddSession(ticket);
    store.EnterMatch(ticket, match);
    return ticket;
}

/// A room for a host with a session of its own, in match 1 unless another ticket is given.
std::unique_ptr<Transport> OpenRoom(std::uint16_t relayPort, Services::MatchStore& store, std::string ticket = {}) {
    // An empty ticket here means none was given. A test that wants to show an empty one calls
    // AskForRoom instead.
    if (ticket.empty()) ticket = SessionIn(store, 1);
    bool closed = false;
    auto room = AskForRoom(relayPort, ticket, closed);
    // EXPECT and not ASSERT, as gtest's ASSERT macros return without a value and this function has
    // one to return.
    EXPECT_TRUE(room->ServerAddress());
    return room;
}

// Follows a ticket through its life: unknown tickets get no room, a live one gets exactly one, and
// removing its session from the store closes that room without the host doing anything.
TEST(Relays, OpenARoomOnlyForAHostWhoseSessionIsLiveAndCloseItWhenTheSessionEnds) {
    Services::MemoryStore store;
    const Services::Relay relay({.port = 0, .firstRoomPort = 0, .lastRoomPort = 0, .beatPeriod = 50ms}, store);
    // One ticket is empty, the other has 32 characters but was never added to the store.
    for (const char* forged : {"", "0123456789abcdef0123456789abcdef"}) {
        bool refused = false;
        const auto room = AskForRoom(relay.Server().Port(), forged, refused);
        EXPECT_TRUE(refused) << forged;
        EXPECT_FALSE(room->ServerAddress()) << forged;
    }
    EXPECT_EQ(relay.Server().RoomCount(), 0);

    // This session enters no match, so the room is given for a live session alone.
    const std::string ticket = Services::RandomSecret();
    store.AddSession(ticket);
    bool closed = false;
    const auto room = AskForRoom(relay.Server().Port(), ticket, closed);
    ASSERT_TRUE(room->ServerAddress());
    // One room at a time for a ticket.
    const auto second = AskForRoom(relay.Server().Port(), ticket, closed);
    // AskForRoom cleared the flag before the second request, so this is that request's refusal and
    // not an event of the first room.
    EXPECT_TRUE(closed);
    store.RemoveSession(ticket);
    // The flag is still true from the second request. Without this reset the loop would end at
    // once and the expectation below would pass with the room still open.
    closed = false;
    for (const auto limit = std::chrono::steady_clock::now() + 20s;
         !closed && std::chrono::steady_clock::now() < limit;)
        for (const auto& event : room->Poll()) closed |= event.kind == Transport::Event::Kind::Closed;
    EXPECT_TRUE(closed);
    EXPECT_EQ(relay.Server().RoomCount(), 0);
}

// Both relays are given the same store, through which the one that is asked can find the other.
TEST(Relays, ANewRoomGoesToTheLeastLoaded) {
    Services::MemoryStore store;
    const Services::Relay::Setup setup{.port = 0, .firstRoomPort = 0, .lastRoomPort = 0, .beatPeriod = 50ms};
    const Services::Relay first(setup, store), second(setup, store);
    // Only waits until the store lists both relays. A room asked for earlier might find no second
    // relay to go to.
    for (const auto limit = std::chrono::steady_clock::now() + 20s;
         store.Relays().size() < 2 && std::chrono::steady_clock::now() < limit;) {
    }
    ASSERT_EQ(store.Relays().size(), 2u);

    // Each host asks the first relay; the second room is sent on to the idle one.
    const auto one = OpenRoom(first.Server().Port(), store), two = OpenRoom(first.Server().Port(), store);
    // OpenRoom gave each host its own session, so the rule of one room for a ticket plays no part.
    // Both asked the first relay, and one room on each shows that the second request was moved.
    EXPECT_EQ(first.Server().RoomCount(), 1);
    EXPECT_EQ(second.Server().RoomCount(), 1);
    EXPECT_NE(one->ServerAddress()->port, two->ServerAddress()->port);
}

/// A room of a relay that asks its members for tickets, as the services' does, or of one that asks none, as a school's
/// own might: members of each come in alike.
class RelayRooms : public testing::TestWithParam<bool> {};
// Names the two runs Asked (true) and None (false) in place of gtest's default index.
INSTANTIATE_TEST_SUITE_P(Tickets, RelayRooms, testing::Values(true, false),
                         [](const auto& kind) { return kind.param ? "Asked" : "None"; });

TEST_P(RelayRooms, CarryBothChannelsAndTellTheHostWhoCameAndWent) {
    Services::MemoryStore store;
    const Net::Relay::RelayServer::Setup setup{.port = 0, .firstRoomPort = 0, .lastRoomPort = 0};
    // Just one of the two is built, as the parameter says. Both are declared before the room and
    // its members, so the relay outlives them.
    std::optional<Services::Relay> checked;
    std::optional<Net::Relay::RelayServer> plain;
    if (GetParam())
        checked.emplace(setup, store);
    else
        plain.emplace(setup);
    const std::uint16_t relayPort = checked ? checked->Server().Port() : plain->Port();
    const auto room = OpenRoom(relayPort, store);
    // A caller without the room's code is not let in.
    for (std::uint32_t guess = 1; guess <= 3; ++guess) {
        // The guesses 1, 2 and 3 flip one or both of the lowest two bits, so the code is always
        // wrong but close: one that ends in binary 10 is tried as 11, 00 and 01.
        auto stranger = Net::DirectTransport()->Call({.address = "127.0.0.1",
                                                      .port = room->ServerAddress()->port,
                                                      .roomCode = room->ServerAddress()->code ^ guess});
        bool dropped = false;
        for (const auto limit = std::chrono::steady_clock::now() + 15s;
             !dropped && std::chrono::steady_clock::now() < limit;) {
            // The host is polled while the stranger waits, so a Connected event at any moment
            // before the drop fails the test.
            for (const auto& event : room->Poll()) EXPECT_NE(event.kind, Transport::Event::Kind::Connected);
            for (const auto& event : stranger->Poll()) dropped |= event.kind == Transport::Event::Kind::Disconnected;
            room->Flush();
        }
        EXPECT_TRUE(dropped) << guess;
    }
    // A relay that checks tickets gets one from match 1, the match of the host's session. For the
    // plain one the ticket is empty, and the member shows none.
    auto member = CallRoom(relayPort, *room, GetParam() ? SessionIn(store, 1) : "");

    // Both lists grow over the whole test and are never cleared, so an index is a place in the
    // connection's history: at the host 0 is the arrival, 1 the packet and 2 the departure.
    std::vector<Transport::Event> atHost, atMember;
    const auto until = [&](const std::function<bool()>& condition) {
        for (const auto limit = std::chrono::steady_clock::now() + 20s;
             !condition() && std::chrono::steady_clock::now() < limit;) {
            for (auto& event : room->Poll()) atHost.push_back(std::move(event));
            // The member is reset later in the test, and the host must still be polled after that
            // to hear of it.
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
    // A member reaches the host as peer 1, while the host uses the number from its Connected
    // event. The packet going up is of the largest size allowed.
    member->Send(1, big);
    room->Send(peer, small, Net::Channel::Unreliable);
    until([&] { return atHost.size() == 2 && atMember.size() == 2; });
    EXPECT_EQ(atHost[1].packet, big);
    EXPECT_EQ(atMember[1].packet, small);
    EXPECT_EQ(atMember[1].channel, Net::Channel::Unreliable);

    // Destroying the transport is all that the member does to leave. The host has to hear of it
    // under the same peer number.
    member.reset();
    until([&] { return atHost.size() == 3; });
    EXPECT_EQ(atHost[2].kind, Transport::Event::Kind::Disconnected);
    EXPECT_EQ(atHost[2].peer, peer);
}

TEST(Relays, HandAPacketForSeveralMembersToThoseAloneAndInOrder) {
    Services::MemoryStore store;
    const Net::Relay::RelayServer relay({.port = 0, .firstRoomPort = 0, .lastRoomPort = 0});
    const auto room = OpenRoom(relay.Port(), store);
    std::vector<std::unique_ptr<Transport>> members;
    std::vector<std::vector<Bytes>> heard(3);
    // Maps a member's index to its peer number at the host. Members may connect in any order, so
    // each sends its index as a single byte and the host notes who sent it.
    std::map<std::uint8_t, int> peerOf;
    for (std::uint8_t i = 0; i < 3; ++i) members.push_back(CallRoom(relay.Port(), *room, ""));
    const auto until = [&](const std::function<bool()>& condition) {
        for (const auto limit = std::chrono::steady_clock::now() + 20s;
             !condition() && std::chrono::steady_clock::now() < limit;) {
            for (const auto& event : room->Poll())
                if (event.kind == Transport::Event::Kind::Packet) peerOf[event.packet.at(0)] = event.peer;
            for (std::uint8_t i = 0; i < 3; ++i)
                for (const auto& event : members[i]->Poll()) {
                    if (event.kind == Transport::Event::Kind::Connected) members[i]->Send(1, Bytes{i});
                    if (event.kind == Transport::Event::Kind::Packet) heard[i].push_back(event.packet);
                }
            room->Flush();
            for (const auto& member : members) member->Flush();
        }
        ASSERT_TRUE(condition());
    };
    // All three must be known before the lists below are built, as the map's operator[] would
    // quietly add peer 0 for a missing one.
    until([&] { return peerOf.size() == 3; });

    const Bytes big(Net::MaxPacketSize, 9), small{1, 2, 3}, last{4};
    // Leaves out the member in the middle, so a packet that went to everyone would show up at
    // member 1.
    const std::vector<int> some{peerOf[0], peerOf[2]};
    room->SendToEach(some, big);
    room->Send(peerOf[0], small);
    room->SendToEach(std::vector<int>{peerOf[1]}, last);
    // Member 0 is due big and then small, member 1 only last, member 2 only big. The sizes are
    // compared exactly, so a surplus packet that comes before the others is not passed over.
    until([&] { return heard[0].size() == 2 && heard[1].size() == 1 && heard[2].size() == 1; });
    EXPECT_THAT(heard[0], testing::ElementsAre(big, small));
    EXPECT_THAT(heard[1], testing::ElementsAre(last));
    EXPECT_THAT(heard[2], testing::ElementsAre(big));
}

TEST(Relays, LetIntoARoomOnlyTheMembersOfItsHostsMatchAndHoldTheRestApart) {
    Services::MemoryStore store;
    const Services::Relay relay({.port = 0, .firstRoomPort = 0, .lastRoomPort = 0, .ticketTimeout = 500ms}, store);
    const auto room = OpenRoom(relay.Server().Port(), store, SessionIn(store, 1));
    // Two ways to lose the right to enter: this session is removed altogether, while the next one
    // stays in the store but is no longer in match 1.
    const std::string ended = SessionIn(store, 1);
    store.RemoveSession(ended);
    const std::string leaver = SessionIn(store, 1);
    store.LeaveMatch(leaver, 1);
    // Differs from the packet that the student sends, so the host could tell it apart if it came
    // through.
    const Bytes foreign{6, 6, 6};
    std::vector<std::unique_ptr<Stranger>> strangers;
    // An empty ticket is sent as a ticket frame with nothing in it, whereas nullopt sends no such
    // frame and the foreign packet comes first.
    for (const auto& [what, ticket] : std::initializer_list<std::pair<const char*, std::optional<std::string>>>{
             {"a session of another match", SessionIn(store, 2)},
             {"a session that ended", ended},
             {"a session that left the match", leaver},
             {"a ticket that nobody gave", Services::RandomSecret()},
             {"an empty ticket", ""},
             {"no ticket", std::nullopt}})
        strangers.push_back(std::make_unique<Stranger>(what, *room, ticket, foreign));
    // One that says nothing at all is let go once its time to show a ticket is up.
    strangers.push_back(std::make_unique<Stranger>("silence", *room, std::nullopt, Bytes{}));

    const auto student = CallRoom(relay.Server().Port(), *room, SessionIn(store, 1));
    ExpectOnlyTheStudentIn(*room, *student, strangers);

    // A device of another match is told that it was turned away, and need not wait for its attempt's time to pass.
    const auto outsider = CallRoom(relay.Server().Port(), *room, SessionIn(store, 2));
    std::string why;
    // The room is polled too, to keep its host running, and its events are dropped. The loop ends
    // once a Refused event brings a text, so a refusal without a reason would not pass.
    for (const auto limit = std::chrono::steady_clock::now() + 10s;
         why.empty() && std::chrono::steady_clock::now() < limit;) {
        (void)room->Poll();
        for (const auto& event : outsider->Poll())
            if (event.kind == Transport::Event::Kind::Refused) why.assign(event.packet.begin(), event.packet.end());
    }
    EXPECT_FALSE(why.empty());
}

} // namespace
