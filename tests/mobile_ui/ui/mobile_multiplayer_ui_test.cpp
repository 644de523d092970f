/*
 * Checks two separate duties of the multiplayer screens. RoomOf turns a typed name into the
 * description of a new room and needs no frame to run. The placing of the panels follows the
 * screen's size, so there each change is followed by frames before the result is read.
 */
#include "engine/devices/input.h"
#include "engine/ui/layout/rect_transform.h"
#include "mobile_ui/ui/mobile_multiplayer_ui.h"
#include "support/world_test.h"

using namespace Engine;

namespace Mobile::UI {
namespace {

using MultiplayerTest = Testing::WorldTest;

TEST_F(MultiplayerTest, ACreatedRoomIsAPhonesRoomOnTheInternetAndABlankNameIsRoom) {
    auto& screens = world->ActiveScene().AddNode("Screens").Add<MobileMultiplayerUi>({.maxConnections = 12});
    for (const auto& [typed, name] : {std::pair{"", "Room"}, {"  \t", "Room"}, {"Anatomy 2", "Anatomy 2"}}) {
        // A name of nothing but spaces and tabs counts as blank, while the space inside "Anatomy
        // 2" is kept.
        const ::Networking::ServerInfo room = screens.RoomOf(typed);
        EXPECT_EQ(room.Name(), name);
        EXPECT_EQ(room.ServerType(), ::Networking::ServerType::WAN);
        EXPECT_EQ(room.ApplicationMode(), ::Networking::ApplicationMode::Mobile);
        EXPECT_EQ(room.DomainId(), "osmira");
        EXPECT_EQ(room.MaxConnections(), 12);
        EXPECT_FALSE(room.LocationsEnabled());
        EXPECT_FALSE(room.Uri());
    }
}

TEST_F(MultiplayerTest, InLandscapeThePanelsKeepToTheLeftAndInPortraitToTheMiddle) {
    Node& root = world->ActiveScene().AddNode("Screens");
    auto game = Ui::AddRect(root, "Game", {.size = {300, 400}}).Get<Ui::RectTransform>();
    auto list = Ui::AddRect(root, "List", {.size = {300, 400}}).Get<Ui::RectTransform>();
    Node &create = root.AddChild("Create"), &join = root.AddChild("Join");
    root.Add<MobileMultiplayerUi>(
        {.createRoomPanel = create, .joinRoomPanel = join, .matchMakerPanel = list, .gamePanel = game});
    // Higher than wide is portrait, where the anchor of 0.5 and no offset put the panels in the
    // middle. With the sides swapped, anchor and pivot both move to the middle of the left edge,
    // and the offset of 100 leaves that much room between the edge and the panel.
    Service<Input>().SetScreenSize({1080, 2340});
    RunFrames();
    for (const Ref<Ui::RectTransform>& panel : {game, list}) {
        EXPECT_EQ(panel->GetPlacement().anchorMin, Vec2(0.5f));
        EXPECT_EQ(panel->AnchoredPosition(), Vec2(0));
    }
    Service<Input>().SetScreenSize({2340, 1080});
    RunFrames();
    for (const Ref<Ui::RectTransform>& panel : {game, list}) {
        EXPECT_EQ(panel->GetPlacement().anchorMin, Vec2(0, 0.5f));
        EXPECT_EQ(panel->GetPlacement().anchorMax, Vec2(0, 0.5f));
        EXPECT_EQ(panel->GetPlacement().pivot, Vec2(0, 0.5f));
        EXPECT_EQ(panel->AnchoredPosition(), Vec2(100, 0));
    }
    // Put away, it closes what it opened.
    root.SetActive(false);
    // Each panel's own flag is read, so switching off the parent would not be enough.
    EXPECT_FALSE(create.IsActiveSelf());
    EXPECT_FALSE(join.IsActiveSelf());
}

} // namespace
} // namespace Mobile::UI
