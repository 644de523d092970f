/*
 * Rooms on the internet are tested here against a running service host, to which each matchmaker
 * connects with a client of its own. A room is turned into a match with keyed data, and other
 * matchmakers list it, filter it and join it. A time kept in that data,
 * HighestAllowedResponseTime, decides whether a room is still listed, so the tests also cover a
 * clock that never answers and a host that no longer renews its promise.
 */
#include "../../services/service_fixture.h"
#include "rooms/matchmaking/match_service_matchmaker.h"
#include "rooms/matchmaking/vr_network_discovery.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Engine;
using namespace Networking;
using namespace Networking::Matchmaking;
using Services::FilterOperation;

namespace {

class InternetRooms : public Testing::ServiceTest {
protected:
    void SetUp() override {
        // Has to come first, as the port and the certificate below are read from the running host.
        // The preferences are in turn set before a test makes its first matchmaker.
        StartHost();
        // Where the matchmakers ask the time, which is then the device's.
        Prefs().SetString("servicesHost", "127.0.0.1");
        Prefs().SetInt("servicesCallPort", host->CallPort());
        Prefs().SetString("servicesAuthority", host->Tls().device.string());
    }
    // Each name gets its own connection, so a host and a lister in one test are separate clients
    // of the service. The matchmaker sits on its client's node.
    MatchServiceMatchmaker& Matchmaker(const std::string& name) {
        Services::MatchClient& client = Connect(name);
        return client.GetNode().Add<MatchServiceMatchmaker>({.client = client});
    }
    static ServerInfoPtr Room(std::string name, std::uint8_t maxConnections = 10) {
        auto room = std::make_shared<ServerInfo>();
        room->SetName(std::move(name))
            .SetDomainId("osmira")
            .SetUri(Net::TransportAddress{.scheme = "enet", .host = "127.0.0.1", .port = 47820})
            .SetActiveConnections(1)
            .SetMaxConnections(maxConnections)
            .SetServerType(ServerType::WAN);
        return room;
    }
    std::vector<std::string> Names(MatchServiceMatchmaker& lister, std::vector<ServerInfoFilter> filters = {}) {
        const MatchList list = Await(lister.GetMatchList({}, 0, 100, std::move(filters)));
        std::vector<std::string> names;
        // A room without a name shows up as a question mark instead of being left out, so one that
        // should not be listed still fails the comparison.
        for (const ServerInfoPtr& room : list.value()) names.push_back(room->Name().value_or("?"));
        return names;
    }
};

TEST_F(InternetRooms, ARoomIsAMatchOfItsDescriptionAndReadsBackAsAnInternetRoom) {
    MatchServiceMatchmaker& host = Matchmaker("Host");
    const ServerInfoPtr created = Await(host.CreateMatch(Room("Anatomy"), {}));
    ASSERT_TRUE(created);
    // The cast is to a reference, so it throws if CreateMatch returned a plain description without
    // a match behind it.
    const auto& match = dynamic_cast<const MatchServiceMatchmaker::MatchServiceServerInfo&>(*created).Match();
    // Beyond the room's places, its observers' and the host's own session.
    EXPECT_EQ(match.maxClients, 10 + ObserverPlaces + 1);
    std::vector<std::string> keys;
    for (const auto& [key, value] : match.data) keys.push_back(key);
    EXPECT_THAT(keys, testing::ElementsAre("HostAddress", "HostPort", "RoomCode", "Name", "DomainId",
                                           "ActiveConnections", "MaxConnections", "ApplicationMode", "LocationsEnabled",
                                           "HighestAllowedResponseTime"));
    // Numbers are kept in 64 bits, although the room holds this one in a single byte. Reading it
    // as another type would throw.
    EXPECT_EQ(std::get<std::int64_t>(match.data.at("MaxConnections")), 10);

    EXPECT_EQ(ToString(*created), "Anatomy:127.0.0.1:47820:1/10:VR:False");
    EXPECT_EQ(created->ServerType(), ServerType::WAN);
    // The room was given the scheme enet, but the match keeps only an address and a port, as the
    // keys above show. The scheme is therefore filled in on reading.
    EXPECT_EQ(created->Uri()->scheme, "net.tcp");

    MatchServiceMatchmaker& member = Matchmaker("Member");
    const MatchList listed = Await(member.GetMatchList({}, 0, 100, {}));
    // Stops the test if the list is empty, since front() is used below. Copying that entry into a
    // plain ServerInfo slices off its match, so the same description is left with nothing to join
    // by.
    ASSERT_EQ(listed->size(), 1u);
    // A room of the local network names no match, and a listed one is joined.
    EXPECT_FALSE(Await(member.JoinMatch(std::make_shared<ServerInfo>(*listed->front()), {})));
    EXPECT_TRUE(Await(member.JoinMatch(listed->front(), {})));
}

TEST_F(InternetRooms, OnlyFiltersOfTheKindsThatMatchesHoldGoToTheServiceBesideTheHeartbeat) {
    MatchServiceMatchmaker& lister = Matchmaker("Lister");
    const auto filters = lister.ToMatchFilters({ServerInfoFilter::MaxConnections(10, OperationType::Equals),
                                                ServerInfoFilter::LocationsEnabled(true, OperationType::NotEquals),
                                                {"MaxConnections", std::int32_t(10), OperationType::Equals},
                                                {"ServerType", ServerType::LAN, OperationType::Equals}});
    // Four filters go in and two come through, with the heartbeat added last. The third is dropped
    // because its number has another type than its key calls for, and the fourth because matches
    // hold no ServerType.
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].value, Services::MatchValue(std::int64_t(10)));
    // Match data has no truth values here: true is sent as the number 1.
    EXPECT_EQ(filters[1].value, Services::MatchValue(std::int64_t(1)));
    EXPECT_EQ(filters[1].operation, FilterOperation::NotEquals);
    EXPECT_EQ(filters[2].key, "HighestAllowedResponseTime");
    EXPECT_EQ(filters[2].operation, FilterOperation::Greater);
    // The heartbeat is asked for even when the caller filters by nothing.
    EXPECT_EQ(lister.ToMatchFilters({}).size(), 1u);
}

TEST_F(InternetRooms, AMatchThatDescribesNoRoomIsSkippedAndTheOthersAreListed) {
    MatchServiceMatchmaker& host = Matchmaker("Host");
    ASSERT_TRUE(Await(host.CreateMatch(Room("Anatomy"), {})));
    // Another program's match, with the heartbeat but without a port, and one whose port is text.
    const std::int64_t later = host.NetworkTimeMilliseconds() + 60'000;
    Services::MatchClient& stranger = Connect("Stranger");
    // Its time lies a minute ahead, so the heartbeat filter lets it through. Only the lack of a
    // port can keep it off the list.
    ASSERT_TRUE(*Create(stranger, 2, {{"Name", "Portless"}, {"HighestAllowedResponseTime", later}}).success);
    Services::MatchClient& other = Connect("Other");
    // Starts from the data of a proper room and spoils one value, so that the type of the port is
    // all that is wrong with it.
    Services::MatchData wordy = host.GetMatchData(*Room("Wordy"));
    wordy["HostPort"] = "forty";
    ASSERT_TRUE(*Create(other, 2, wordy).success);

    MatchServiceMatchmaker& lister = Matchmaker("Lister");
    EXPECT_THAT(Names(lister), testing::ElementsAre("Anatomy"));
    // This filter shuts out the good room and leaves the two unreadable ones, so the result is an
    // empty list and not a failure.
    EXPECT_THAT(Names(lister, {ServerInfoFilter::Name("Anatomy", OperationType::NotEquals)}), testing::IsEmpty());
}

// The services' clock, when it takes calls and never answers them, holds up neither a room nor a list, for they go
// by the offset that the device keeps apart: nobody calls that clock on their way.
TEST_F(InternetRooms, AClockThatNeverAnswersHoldsUpNoRoomAndNoList) {
    // Non-blocking, so that the accept at the end returns at once when nobody has called.
    const int mute = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in where{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof where;
    ASSERT_EQ(::bind(mute, reinterpret_cast<sockaddr*>(&where), size), 0);
    // The socket was bound to port 0, which lets the system choose a free one; this reads back
    // which it was.
    ASSERT_EQ(::getsockname(mute, reinterpret_cast<sockaddr*>(&where), &size), 0);
    // The system completes connections to a listening socket by itself, so a caller would get
    // through and then wait for a reply that nobody sends.
    ASSERT_EQ(::listen(mute, 8), 0);
    // Replaces the port from SetUp, and must do so before the matchmakers are made. It is kept in
    // network byte order, hence the conversion.
    Prefs().SetInt("servicesCallPort", ntohs(where.sin_port));

    MatchServiceMatchmaker& host = Matchmaker("Host");
    ASSERT_TRUE(Await(host.CreateMatch(Room("Anatomy"), {})));
    MatchServiceMatchmaker& lister = Matchmaker("Lister");
    EXPECT_THAT(Names(lister), testing::ElementsAre("Anatomy"));
    EXPECT_THAT(Names(lister), testing::ElementsAre("Anatomy"));
    // A negative result means that the queue is empty, so no connection was made during the whole
    // test.
    EXPECT_LT(::accept(mute, nullptr, nullptr), 0) << "The clock was called";
    ::close(mute);
}

TEST_F(InternetRooms, AHostThatStopsBeatingLeavesEveryListOnceItsPromiseIsPast) {
    MatchServiceMatchmaker& host = Matchmaker("Host");
    MatchServiceMatchmaker& lister = Matchmaker("Lister");
    ASSERT_TRUE(Await(host.CreateMatch(Room("Anatomy"), {})));
    EXPECT_THAT(Names(lister), testing::ElementsAre("Anatomy"));
    // Its session stays, and so does its match; but nothing renews the promise.
    host.Destroy();
    // Lets the removal take effect before the time is taken.
    RunFrames();
    const auto stopped = std::chrono::steady_clock::now();
    while (!Names(lister).empty()) ASSERT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds{8});
    // The lower bound shows that the room left because its promise ran out, and not at once when
    // the matchmaker was destroyed. The loop above sets the upper bound of 8 seconds.
    EXPECT_GT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds{2});
}

} // namespace
