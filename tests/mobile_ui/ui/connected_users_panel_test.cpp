/*
 * Shows the other users of a room as numbered rows and keeps them in step with it. The panel's
 * loop asks the users module at a set interval, and each row's toggle reads and writes the voice
 * module. Room plays both modules over one state and sends no events, so a change that a test
 * makes to its fields shows at the panel's next pass. The tests therefore check just before and
 * just after a pass is due, and count the passes by the number of requests.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/text.h"
#include "mobile/networking/room_users_modules.h"
#include "mobile_ui/ui/connected_users_panel.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;
using namespace Mobile::Networking::Modules;

namespace Mobile::UI {
namespace {

// The fields can be changed after the user has joined the room. Room hands out pointers to the
// same objects, so a new name is seen at the next pass.
struct User final : INetworkUser {
    User(Net::ObjectId id, std::string name, bool local = false) : id(id), name(std::move(name)), local(local) {}
    Net::ObjectId NetId() const override { return id; }
    std::string Name() const override { return name; }
    bool IsLocalPlayer() const override { return local; }
    Net::ObjectId id;
    std::string name;
    bool local;
};

/// The room as the test sets it: who is in it, and whom this device silences.
struct Room final : INetworkUsersModule, IVoiceChatModule {
    using Interfaces = ::Modules::InterfaceList<INetworkUsersModule, IVoiceChatModule>;
    std::vector<std::shared_ptr<INetworkUser>> GetConnectedUsers() const override {
        // Each pass of the panel's loop asks once, so this count tells how many passes have run.
        // It is mutable because the method is const.
        ++asked;
        return {users.begin(), users.end()};
    }
    bool IsMuted() const override { return microphoneMuted; }
    void SetMuted(bool value) override { microphoneMuted = value; }
    // With an id this is about another user's voice on this device; without one it is about the
    // device's own microphone. The two states are kept apart.
    bool IsMuted(Net::ObjectId id) const override { return silenced.contains(id); }
    void SetMuted(Net::ObjectId id, bool value) override {
        if (value)
            silenced.insert(id);
        else
            silenced.erase(id);
    }
    std::vector<std::shared_ptr<User>> users;
    std::set<Net::ObjectId> silenced;
    bool microphoneMuted = false;
    mutable int asked = 0;
};

class ConnectedUsersPanelTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Node& modules = world->ActiveScene().AddNode("Modules");
        auto& provider = modules.Add<::Modules::ModuleProviderBehaviour>();
        provider.ModuleProvider().RegisterModule(room);
        factory = modules.Add<::Modules::NetworkModuleProviderFactory>(
            {.singlePlayerModuleProvider = provider, .networkModuleProvider = provider});
        Node& node = world->ActiveScene().AddNode("Users");
        content = node.AddChild("Content");
        // The parameter hides the fixture's member of the same name: the row is added to whichever
        // node the panel passes in. The tests count the children of the member to see how many
        // rows are left.
        panel = node.Add<ConnectedUsersPanel>({.connectedUserFieldTemplate = [](Node& content) -> ConnectedUserField& {
                                                   Node& row = content.AddChild("Row");
                                                   return row.Add<ConnectedUserField>(
                                                       {.orderText = row.AddChild("Order").Add<Ui::Text>(),
                                                        .nameText = row.AddChild("Name").Add<Ui::Text>(),
                                                        .muteToggle = row.AddChild("Heard").Add<Ui::Toggle>({})});
                                               },
                                               .connectedUsersListContent = content});
    }
    /// "number name heard" of each row.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        // Reads the widgets and not the users, so the result is what the panel shows. A toggle
        // that is on means heard, the opposite of being in silenced.
        for (const auto& field : panel->Fields())
            rows.push_back(fmt::format("{} {} {}", field->OrderText()->GetText(), field->NameText()->GetText(),
                                       field->MuteToggle()->IsOn() ? "heard" : "silenced"));
        return rows;
    }

    std::shared_ptr<Room> room = std::make_shared<Room>();
    Ref<::Modules::NetworkModuleProviderFactory> factory;
    Ref<Node> content;
    Ref<ConnectedUsersPanel> panel;
};

TEST_F(ConnectedUsersPanelTest, ListsTheOthersFromOneAndFollowsTheRoomEverySecond) {
    room->users = {std::make_shared<User>(4, "Ann"), std::make_shared<User>(7, "Me", true),
                   std::make_shared<User>(9, "Ben"), std::make_shared<User>(12, "Cid")};
    room->silenced = {9};
    // The first list appears within the next frames, without waiting for the interval. The local
    // user is passed over and takes no number, so Ben, third in the room, is row 2.
    panel->StartUpdateConnectedUsers(factory, 1000ms);
    RunFrames();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Ann heard", "2 Ben silenced", "3 Cid heard"}));

    // A toggle goes to the voice at once, and the next pass reads it back from there.
    panel->Fields()[0]->MuteToggle()->SetIsOn(false);
    // Row 0 is Ann, so turning it off adds her id 4 to Ben's 9. Turning on row 1 then takes the 9
    // out again.
    EXPECT_EQ(room->silenced, (std::set<Net::ObjectId>{4, 9}));
    panel->Fields()[1]->MuteToggle()->SetIsOn(true);
    EXPECT_EQ(room->silenced, (std::set<Net::ObjectId>{4}));
    EXPECT_FALSE(room->microphoneMuted) << "a row is another's voice, not this device's microphone";

    // With Ann gone, "Me" moves to index 0 and Ben to index 1, so Ben is the one renamed below.
    room->users.erase(room->users.begin());
    room->users[1]->name = "Bea";
    RunFor(900ms);
    EXPECT_EQ(Rows().size(), 3u) << "not before the second";
    RunFor(200ms);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Bea heard", "2 Cid heard"}));
    EXPECT_EQ(content->Children().size(), 2u) << "the row that no user shows is gone";
    // A row that stood acts for whom it shows now.
    panel->Fields()[0]->MuteToggle()->SetIsOn(false);
    // The first row was made for Ann and now shows id 9, which is what its toggle has to add. The
    // 4 is still there from Ann, as leaving the room does not clear it.
    EXPECT_EQ(room->silenced, (std::set<Net::ObjectId>{4, 9}));

    // A pass over the same room leaves the rows where they are: a row built again under a finger loses its tap.
    const std::vector<Ref<Node>> rows = content->Children();
    // Two seconds hold about two passes. The children are compared as references, so rows rebuilt
    // with the same text would fail the check.
    RunFor(2s);
    EXPECT_EQ(content->Children(), rows);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Bea silenced", "2 Cid heard"}));
}

TEST_F(ConnectedUsersPanelTest, AloneItShowsNothingAndAStoppedPanelRebuildsNoMore) {
    room->users = {std::make_shared<User>(7, "Me", true)};
    panel->StartUpdateConnectedUsers(factory, 1000ms);
    RunFrames();
    EXPECT_TRUE(Rows().empty());

    // Started again, one loop takes the place of the other.
    panel->StartUpdateConnectedUsers(factory, 1000ms);
    RunFrames();
    // The count is taken after the second start. One loop makes three requests in the three
    // seconds that follow; two loops side by side would make six.
    const int asked = room->asked;
    RunFor(3s);
    EXPECT_EQ(room->asked, asked + 3);

    panel->StopUpdate();
    RunFor(3s);
    // Three requests were counted before the stop, so a total of four allows for one more by a
    // loop that was already waiting. After that the number must not move.
    EXPECT_LE(room->asked, asked + 4) << "a stopped loop ends at its next look";
    const int stopped = room->asked;
    RunFor(3s);
    EXPECT_EQ(room->asked, stopped);
}

} // namespace
} // namespace Mobile::UI
