/*
 * Drives the room list of the observer screen through its view and reads the outcome back from
 * plain nodes and texts. The fixture builds those nodes and hands them to the view, together with
 * a template that creates a row and remembers its two texts. A test then passes rooms or a
 * connection state to the view and looks at what is written and which nodes are active. Removed
 * rows leave the tree only when frames run, so some checks are made before a frame and others
 * after it.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "support/application_test.h"
#include "vr_rooms/screen_ui/loading_sprite_animation.h"
#include "vr_rooms/screen_ui/observer_matchmaker_view.h"
#include "vr_rooms/screen_ui/observer_ui_presenter.h"

using namespace Engine;
using Networking::ServerInfo;
using Networking::ServerInfoPtr;
using State = enum Networking::AnatomyNetworkManager::State;

namespace {

class ObserverList : public Testing::ApplicationTest {
protected:
    ObserverList() {
        Node& list = NewNode("List");
        content = list.AddChild("Rooms");
        connection = list.AddChild("Connection panel");
        status = list.AddChild("Status").Add<Ui::Text>();
        none = list.AddChild("None").Add<Ui::Text>();
        Node& spinner = list.AddChild("Waiting");
        // The spinner's node gets its image before the animation, which works on the image beside
        // it.
        spinner.Add<Ui::Image>();
        waiting = spinner.Add<Screen::UI::LoadingSpriteAnimation>();
        view = list.Add<Screen::UI::ObserverMatchmakerView>({
            .text = status,
            .loadingSpriteAnimation = waiting,
            .content = content,
            .serverFieldTemplate =
                [this](Node& parent) {
                    Node& row = parent.AddChild("Row");
                    // Kept in the order the view asks for rows, so the tests can compare the texts
                    // with the order of the rooms.
                    names.push_back(row.AddChild("Name").Add<Ui::Text>());
                    users.push_back(row.AddChild("Users").Add<Ui::Text>());
                    return Screen::UI::ServerField({.nameText = names.back(), .usersText = users.back()});
                },
            .connectionPanel = connection,
            .noServersFoundText = none,
        });
        RunFrames();
    }
    // The counts are `std::uint8_t`, a character type in C++, so the view has to write them as
    // numbers: 3 of 12 must read "3/12".
    static ServerInfoPtr Room(std::string name, std::uint8_t active, std::uint8_t max) {
        auto room = std::make_shared<ServerInfo>();
        room->SetName(std::move(name)).SetActiveConnections(active).SetMaxConnections(max);
        return room;
    }
    // Skips references whose text is gone, so rows that have been destroyed since they were
    // recorded don't count.
    std::vector<std::string> Shown(const std::vector<Ref<Ui::Text>>& texts) const {
        std::vector<std::string> shown;
        for (const auto& text : texts)
            if (text) shown.push_back(text->GetText());
        return shown;
    }
    // Runs frames before counting, because rows taken off the list stay among the children until
    // then.
    std::size_t Rows() {
        RunFrames();
        return content->Children().size();
    }

    Ref<Node> content, connection;
    Ref<Ui::Text> status, none;
    Ref<Screen::UI::LoadingSpriteAnimation> waiting;
    Ref<Screen::UI::ObserverMatchmakerView> view;
    std::vector<Ref<Ui::Text>> names, users;
};

TEST_F(ObserverList, ShowsARowForEachRoomInOrderAndABlankNameAsServer) {
    view->DisplayServerInfos(std::vector{Room("Heart", 3, 12), Room("   ", 1, 10), Room("Lungs", 2, 10)});
    EXPECT_THAT(Shown(names), testing::ElementsAre("Heart", "Server", "Lungs"));
    EXPECT_THAT(Shown(users), testing::ElementsAre("3/12", "1/10", "2/10"));
    EXPECT_FALSE(none->GetNode().IsActiveSelf());
    // Forgets the first three rows, so that what is recorded from here on belongs to the second
    // list alone.
    names.clear();
    users.clear();
    view->DisplayServerInfos(std::vector{Room("Skin", 0, 4)});
    // The rows before are off at once, though they go only at the end of the frame: the list never shows both.
    EXPECT_EQ(std::ranges::count_if(content->Children(), [](const Ref<Node>& row) { return row->IsActiveSelf(); }), 1);
    EXPECT_EQ(Rows(), 1u);
    EXPECT_THAT(Shown(names), testing::ElementsAre("Skin"));
}

TEST_F(ObserverList, SaysWhetherThereAreNoRoomsOrNoList) {
    // An empty list means that the search worked and found nothing, while `std::nullopt` below
    // means that it failed. The view has a message for each.
    view->DisplayServerInfos(std::vector<ServerInfoPtr>());
    EXPECT_EQ(none->GetText(), "No servers available");
    EXPECT_TRUE(none->GetNode().IsActiveSelf());
    EXPECT_FALSE(content->IsActiveSelf());
    view->DisplayServerInfos(std::nullopt);
    EXPECT_EQ(none->GetText(),
              "Finding ongoing lectures failed.\nPlease check if the device is connected to the internet.");
}

TEST_F(ObserverList, FollowsTheConnectionWhileARoomIsJoined) {
    view->OnStateChanged(State::JoiningMatch);
    EXPECT_FALSE(connection->IsActiveSelf());
    EXPECT_TRUE(waiting->IsRunning());
    EXPECT_EQ(status->GetText(), "Joining match");
    view->OnStateChanged(State::ClientConnected);
    EXPECT_EQ(status->GetText(), "Client connected");
    view->OnStateChanged(State::Disconnected);
    EXPECT_TRUE(connection->IsActiveSelf());
    EXPECT_FALSE(waiting->IsRunning());
    EXPECT_FALSE(status->GetNode().IsActiveSelf());
    // 42 is no state of the enum. The view must throw before it touches the screen, so the status
    // text hidden by the disconnection stays hidden.
    EXPECT_THROW(view->OnStateChanged(State(42)), std::out_of_range);
    EXPECT_FALSE(status->GetNode().IsActiveSelf());
}

TEST(ObserverScreen, ADescriptionsEscapedLineBreaksBreakTheLine) {
    // In the raw string each `\n` is two characters, a backslash and an n; the expected text has a
    // real line break in their place.
    EXPECT_EQ(Screen::Presenters::UiPresenter::DetailText(R"(Bone.\nLong bone.\n)"), "Bone.\nLong bone.\n");
    EXPECT_EQ(Screen::Presenters::UiPresenter::DetailText(""), "");
}

} // namespace
