#include "../../services/service_fixture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "rooms/matchmaking/match_service_matchmaker.h"
#include "vr_rooms/screen_ui/observer_matchmaker_view.h"

using namespace Engine;
using namespace Networking;
using namespace Networking::Matchmaking;
using namespace std::chrono_literals;

namespace {

/// A room on the internet, and a device whose screen lists it through the real service.
class RoomListOnAScreen : public Testing::ServiceTest {
protected:
    void SetUp() override {
        StartHost();
        Prefs().SetString("servicesHost", "127.0.0.1");
        Prefs().SetInt("servicesCallPort", host->CallPort());
        Prefs().SetString("servicesAuthority", host->Tls().device.string());
        // The host's one promise outlasts the test: nothing renews it here.
        Services::MatchClient& hosting = Connect("Host");
        teacher = hosting.GetNode().Add<MatchServiceMatchmaker>({.client = hosting, .matchTimeout = 10min});
        room = Await(teacher->CreateMatch(Room(1), {}));
        ASSERT_TRUE(room);

        Services::MatchClient& client = Connect("Lister");
        Node& device = client.GetNode();
        device.Add<AnatomyNetworkManager>(
            {.matchServiceMatchmaker = device.Add<MatchServiceMatchmaker>({.client = client}),
             .relayTransport = Net::DirectTransport()});
        Node& list = NewNode("List");
        content = list.AddChild("Rooms");
        auto& view = list.Add<Screen::UI::ObserverMatchmakerView>({
            .content = content,
            .serverFieldTemplate =
                [this](Node& parent) {
                    Node& row = parent.AddChild("Row");
                    buttons.push_back(row.Add<Ui::Button>());
                    users.push_back(row.AddChild("Users").Add<Ui::Text>());
                    return Screen::UI::ServerField({.usersText = users.back(), .button = buttons.back()});
                },
        });
        ui = list.Add<MatchmakingUi>({.view = view});
        RunFrames();
        ui->SetMode(ServerType::WAN);
        ui->StartRefresh(1s);
    }
    static ServerInfoPtr Room(std::uint8_t players) {
        auto room = std::make_shared<ServerInfo>();
        room->SetName("Anatomy")
            .SetDomainId("osmira")
            .SetUri(Net::TransportAddress{.scheme = "enet", .host = "127.0.0.1", .port = 47820})
            .SetActiveConnections(players)
            .SetMaxConnections(10)
            .SetServerType(ServerType::WAN);
        return room;
    }
    std::string Players() const {
        return !users.empty() && users.back() && content->Children().size() == 1 ? users.back()->GetText() : "";
    }
    /// Long enough on both clocks for the list to have come several times.
    void RunSeveralPasses() {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 250 || std::chrono::steady_clock::now() - start < 1s; ++frame) RunFrames();
    }

    Ref<MatchServiceMatchmaker> teacher;
    ServerInfoPtr room;
    Ref<MatchmakingUi> ui;
    Ref<Node> content;
    std::vector<Ref<Ui::Button>> buttons;
    std::vector<Ref<Ui::Text>> users;
};

// The list comes every second; rows made anew each time would drop a click that is under way on the old ones.
TEST_F(RoomListOnAScreen, TheSameListAgainKeepsItsRowsSoAClickOnOneStillPicksItsRoom) {
    Testing::Recorder<ServerInfoPtr> picked(ui->ServerSelected());
    RunUntil([&] { return Players() == "1/10"; });
    const Ref<Ui::Button> row = buttons.back();
    RunSeveralPasses();
    ASSERT_TRUE(row);
    EXPECT_EQ(buttons.size(), 1u);
    row->Click();
    ASSERT_EQ(picked.values.size(), 1u);
    EXPECT_EQ(picked.values[0]->MatchId(), room->MatchId());

    // A change shows at once on the same row, whose click picks the room as it stands now.
    ASSERT_TRUE(Await(teacher->UpdateMatch(Room(2), {})));
    RunUntil([&] { return Players() == "2/10"; });
    RunFrames();
    ASSERT_TRUE(row);
    row->Click();
    ASSERT_EQ(picked.values.size(), 2u);
    EXPECT_EQ(picked.values[1]->ActiveConnections(), 2);
}

} // namespace
