#include "engine/net/manager.h"
#include "engine/net/start_position.h"
#include "support/world_test.h"
#include "vr_rooms/connection/headset_room_players.h"
#include "vr_rooms/connection/osmira_network_player_handler.h"

using namespace Engine;
using namespace Networking;

namespace {

class RoomPlaces : public Testing::WorldTest {
protected:
    RoomPlaces() {
        network.RegisterTemplate("Player", [](Node& player) { player.Add<OsmiraNetworkPlayerHandler>({}); });
        for (const char* name : {"First", "Second", "Third"}) NewNode(name).Add<Net::StartPosition>();
        RunFrames();
    }
    /// The name of the start position where the new student stands.
    std::string Place() {
        const Ref<Node> player =
            players.Create(network, {.ClientMode = ClientMode::Interactive}, SelectedRole::Student);
        return player && player->Parent() ? player->Parent()->Name() : "none";
    }

    Net::Manager& network = NewNode("Network").Add<Net::Manager>(Net::Settings{});
    HeadsetRoomPlayers players{{.playerTemplate = "Player"}};
};

// A student who leaves frees the place, and the next to come stands there rather than beside another student.
TEST_F(RoomPlaces, AStudentStandsWhereNobodyStandsAndOneWhoLeftFreesThePlace) {
    EXPECT_EQ(Place(), "First");
    EXPECT_EQ(Place(), "Second");
    Find<Net::StartPosition>()->GetNode().Children().front()->Destroy();
    RunFrames();
    EXPECT_EQ(Place(), "First");
    EXPECT_EQ(Place(), "Third");
    // With every place taken, they share in turn.
    EXPECT_NE(Place(), "none");
}

} // namespace
