/*
 * Checks how a room on offer is put into words, filtered and compared with an earlier listing.
 * Rooms come from two makers: Room() builds plain descriptions, and a helper in the comparison
 * test builds entries as the match service would deliver them, with a match id. Filtering looks at
 * the kind of a value as well as at the value itself, and comparison at everything that a row
 * shows or joins. The last test covers the status line for the connection's states.
 */
#include "rooms/matchmaking/match_service_matchmaker.h"
#include "rooms/matchmaking/vr_network_discovery.h"
#include "vr_rooms/matchmaking/vr_matchmaker_view.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using namespace Networking;
using namespace Networking::Matchmaking;

// Sets no address and leaves the server type, the mode and the locations at their defaults, which
// the tests below rely on.
ServerInfoPtr Room(std::string name, std::uint8_t players, std::uint8_t places) {
    auto room = std::make_shared<ServerInfo>();
    room->SetName(std::move(name)).SetActiveConnections(players).SetMaxConnections(places).SetDomainId("school");
    return room;
}

TEST(ServerInfo, ItsTextNamesTheRoomItsAddressAndItsPlaces) {
    // Copies the room into an object of its own, since the one behind the pointer is gone at the
    // end of the line and the setters below need one to change.
    ServerInfo room(*Room("Room", 3, 10));
    // Without an address both the host and the port are blank, hence three colons in a row before
    // 3/10.
    EXPECT_EQ(ToString(room), "Room:::3/10:VR:False");
    room.SetUri(Net::TransportAddress{"enet", "192.168.0.5", 7777}).SetLocationsEnabled(true);
    EXPECT_EQ(ToString(room), "Room:192.168.0.5:7777:3/10:VR:True");

    room.SetServerType(ServerType::WAN);
    // The text does not show the server type, so the copy is checked for it separately.
    EXPECT_EQ(ServerInfo(room).ServerType(), ServerType::WAN);
    EXPECT_EQ(ToString(ServerInfo(room)), ToString(room));
}

// A filter passes a room only if the stored value has the same type as the one asked for, and no
// filters at all pass every room. Like is not supported here and throws, so a caller cannot
// mistake it for a filter that found nothing.
TEST(ServerInfo, LocalFiltersCompareValuesOfTheSameKindOnly) {
    const std::vector rooms{Room("Anatomy", 1, 10), Room("Bones", 2, 16)};
    // Turns a list into names in order, so a comparison also shows a changed order; a dash stands
    // for a missing name.
    const auto names = [](const std::vector<ServerInfoPtr>& list) {
        std::vector<std::string> found;
        for (const auto& room : list) found.push_back(room->Name().value_or("-"));
        return found;
    };
    using enum OperationType;
    EXPECT_EQ(names(VrNetworkDiscovery::FilterResponses(rooms, {})), names(rooms));
    EXPECT_EQ(names(VrNetworkDiscovery::FilterResponses(rooms, {ServerInfoFilter::MaxConnections(10, Equals)})),
              std::vector<std::string>{"Anatomy"});
    // The number 10 of 32 bits is not a room's 8-bit count of places.
    EXPECT_TRUE(VrNetworkDiscovery::FilterResponses(rooms, {{"MaxConnections", std::int32_t(10), Equals}}).empty());
    EXPECT_EQ(names(VrNetworkDiscovery::FilterResponses(rooms, {ServerInfoFilter::Name("Bones", NotEquals)})),
              std::vector<std::string>{"Anatomy"});
    // Room() never sets the type, so both rooms match by their default, LAN.
    EXPECT_EQ(VrNetworkDiscovery::FilterResponses(rooms, {{"ServerType", ServerType::LAN, Equals}}).size(), 2u);
    EXPECT_THROW(VrNetworkDiscovery::FilterResponses(rooms, {ServerInfoFilter::Name("B", Like)}), std::logic_error);

    // A room without a name passes no test for one, but differs from every name.
    const std::vector unnamed{std::shared_ptr<const IServerInfo>(std::make_shared<ServerInfo>())};
    EXPECT_TRUE(VrNetworkDiscovery::FilterResponses(unnamed, {ServerInfoFilter::Name("Room", Equals)}).empty());
    EXPECT_EQ(VrNetworkDiscovery::FilterResponses(unnamed, {ServerInfoFilter::Name("Room", NotEquals)}).size(), 1u);
}

// Whether a list that comes again may keep the rows shown from the one before.
TEST(ServerInfo, ListsAreTheSameWhenEachRowWouldShowAndJoinTheSameRoom) {
    // Makes a new object at every call, so two entries with equal arguments can only be found the
    // same by what they hold. Whole numbers are given as 64-bit values, whatever the size of the
    // room's own fields.
    const auto listed = [](std::uint64_t match, std::int64_t players) -> ServerInfoPtr {
        return std::make_shared<MatchServiceMatchmaker::MatchServiceServerInfo>(
            Services::MatchInfo{.id = match,
                                .data = {{"HostAddress", "127.0.0.1"},
                                         {"HostPort", std::int64_t(47820)},
                                         {"Name", "Anatomy"},
                                         {"DomainId", "school"},
                                         {"ActiveConnections", players},
                                         {"MaxConnections", std::int64_t(10)},
                                         {"ApplicationMode", std::int64_t(0)},
                                         {"LocationsEnabled", std::int64_t(0)}}});
    };
    const MatchList two{{Room("Heart", 3, 12), Room("Lungs", 2, 10)}};
    struct Case {
        const char* what;
        MatchList a, b;
        bool same;
    };
    // The order counts, because rows are matched by their place in the list. An empty list is not
    // the same as no list. Match 7 and match 8 look alike on screen, yet a click would join a
    // different room, so the id must count too.
    const std::vector<Case> cases{
        {"the same rooms described anew", two, MatchList{{Room("Heart", 3, 12), Room("Lungs", 2, 10)}}, true},
        {"one more member", two, MatchList{{Room("Heart", 4, 12), Room("Lungs", 2, 10)}}, false},
        {"another order", two, MatchList{{Room("Lungs", 2, 10), Room("Heart", 3, 12)}}, false},
        {"one room more", two, MatchList{{Room("Heart", 3, 12), Room("Lungs", 2, 10), Room("Skin", 0, 4)}}, false},
        {"no rooms, and no list", std::vector<ServerInfoPtr>(), std::nullopt, false},
        {"no list twice", std::nullopt, std::nullopt, true},
        {"one match listed twice", MatchList{{listed(7, 1)}}, MatchList{{listed(7, 1)}}, true},
        {"a new match that looks the same", MatchList{{listed(7, 1)}}, MatchList{{listed(8, 1)}}, false},
        {"the match with one more member", MatchList{{listed(7, 1)}}, MatchList{{listed(7, 2)}}, false},
    };
    // Each pair is tried both ways round, so a comparison that only walks the first list would
    // miss neither an added room nor a removed one unnoticed.
    for (const Case& test : cases) {
        EXPECT_EQ(SameRooms(test.a, test.b), test.same) << test.what;
        EXPECT_EQ(SameRooms(test.b, test.a), test.same) << test.what;
    }
}

// A value that names no state must throw std::out_of_range and not pass for one of the known
// states.
TEST(VrMatchmakerView, EveryStateHasItsLineAndAnUnknownOneFails) {
    using enum AnatomyNetworkManager::State;
    EXPECT_EQ(VrMatchmakerView::StatusText(Disconnected), "");
    EXPECT_EQ(VrMatchmakerView::StatusText(JoiningMatch), "Joining match");
    EXPECT_EQ(VrMatchmakerView::StatusText(ClientConnected), "Client connected");
    EXPECT_THROW(VrMatchmakerView::StatusText((enum AnatomyNetworkManager::State)(10)), std::out_of_range);
}

} // namespace
