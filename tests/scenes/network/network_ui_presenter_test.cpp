/*
 * Checks the switches that a teacher holds over a room, and the count of its students, with a host
 * and its joiners each in a world of their own. The fixture registers a scene with one networked
 * node that carries the presenter, and three player templates; the template set on the host when
 * Join is called decides what player the joiner gets. Requests go out through one member's
 * presenter, Settle lets them travel, and the outcome is read on another's, or on the host's for
 * the right to take hold.
 */
#include "scenes/network/network_node.h"
#include "support/room_test.h"
#include "vr_rooms/connection/osmira_network_player_handler.h"
#include "vr_rooms/sync/network_ui_presenter.h"
#include "vr_shell/components/avatar_visibility_handler.h"

using namespace Engine;

namespace {

class Student final : public Component, public IRoomMember {
public:
    bool IsLocalPlayer() const override { return false; }
    bool IsStudent() const override { return true; }
};

class RoomSwitches : public Testing::RoomTest {
protected:
    void Furnish() override {
        World::Current().RegisterScene("Room", [](Scene& scene) {
            Node& node = scene.AddNode("Room switches");
            node.Add<Net::Identity>("Room switches");
            node.Add<Networking::NetworkUiPresenter>();
        });
        Net::Manager& manager = Scenes::EnsureNetworkManager();
        manager.RegisterTemplate("Student", [](Node& player) { player.Add<Student>(); });
        // Adds no IRoomMember to the player, so its member is no student: it sees the switches but
        // may not take hold.
        manager.RegisterTemplate("Watcher", [](Node&) {});
        manager.RegisterTemplate("Player", [](Node& player) { player.Add<Networking::OsmiraNetworkPlayerHandler>(); });
        manager.GetSettings().roomScene = "Room";
        manager.GetSettings().playerTemplate = "Student";
    }
    static Networking::NetworkUiPresenter& Switches(const Member& member) {
        return member.The<Networking::NetworkUiPresenter>();
    }
    /// The host's own, then the others in the order in which they joined.
    static std::vector<Ref<Net::Connection>> Connections(const Member& host) {
        // The tests pick connections by index, 0 for the host and 1 and 2 for the first joiners,
        // which holds only while ids rise with each join.
        std::vector<Ref<Net::Connection>> all = host.Manager().GetServer()->Connections();
        std::ranges::sort(all, {}, [](const Ref<Net::Connection>& member) { return member->Id(); });
        return all;
    }
};

TEST_F(RoomSwitches, OnlyTheTeacherSetsThemAndTheServerLetsOnlyAllowedStudentsTakeHold) {
    Member& host = Host();
    Member& student = Join();
    // Set between the two joins: the first joiner keeps its Student player and only the second
    // becomes a watcher.
    host.Manager().GetSettings().playerTemplate = "Watcher";
    Member& observer = Join();
    Settle();
    auto& switches = Switches(host);
    const auto members = Connections(host);
    ASSERT_EQ(members.size(), 3u);
    Net::Connection &teacher = *members[0], &pupil = *members[1], &watcher = *members[2];
    ASSERT_TRUE(teacher.IsHost());

    // Students are locked out until the teacher lets them in, and no environment is chosen yet.
    EXPECT_FALSE(Switches(student).InteractionEnabled());
    EXPECT_TRUE(Switches(student).AvatarEnabled());
    EXPECT_EQ(Switches(student).EnvironmentType(), std::nullopt);
    EXPECT_TRUE(switches.MayInteract(teacher));
    EXPECT_FALSE(switches.MayInteract(pupil));

    // A student's own requests change nothing; an environment that does not exist is refused.
    Switches(student).CmdSetInteractionEnabled(true);
    Switches(student).CmdSetEnvironmentType(2);
    Switches(host).CmdSetEnvironmentType(7);
    Settle();
    // One Settle served all three requests, so an empty environment below shows that neither the
    // student's 2 nor the host's 7 was kept.
    EXPECT_FALSE(Switches(student).InteractionEnabled());
    EXPECT_EQ(Switches(student).EnvironmentType(), std::nullopt);

    Switches(host).CmdSetInteractionEnabled(true);
    Switches(host).CmdSetEnvironmentType(int(Views::EnvironmentType::Andromeda));
    Settle();
    EXPECT_TRUE(Switches(student).InteractionEnabled());
    EXPECT_EQ(Switches(observer).EnvironmentType(), Views::EnvironmentType::Andromeda);
    EXPECT_TRUE(switches.MayInteract(pupil));
    EXPECT_FALSE(switches.MayInteract(watcher));

    // Hidden students may not take hold of anything either; a late joiner gets the switches as they stand.
    Switches(host).CmdSetAvatarEnabled(false);
    Settle();
    // Interaction is still enabled here, so the refusal comes from the hidden avatars alone: a
    // student needs both switches.
    EXPECT_FALSE(switches.MayInteract(pupil));
    Member& late = Join();
    EXPECT_TRUE(Switches(late).InteractionEnabled());
    EXPECT_FALSE(Switches(late).AvatarEnabled());
    EXPECT_EQ(Switches(late).EnvironmentType(), Views::EnvironmentType::Andromeda);
}

// The menu reads the count each frame, from the players that the world holds; it must say what the names do.
TEST_F(RoomSwitches, TheStudentCountFollowsThoseWhoJoinLeaveOrTeach) {
    Member& host = Host();
    host.Manager().GetSettings().playerTemplate = "Player";
    const auto& switches = Switches(host);
    const auto counted = [&](std::size_t students) {
        Settle();
        host.world->MakeCurrent();
        EXPECT_EQ(switches.StudentNames().size(), students);
        EXPECT_EQ(switches.StudentCount(), students);
    };
    Member& first = Join();
    Join();
    counted(2);
    host.Manager().GetSettings().playerTemplate = "Watcher";
    Join();
    counted(2);

    host.world->MakeCurrent();
    // Index 2 is the second joiner. Its role is changed on the host's copy of the player, which
    // takes the count from 2 to 1.
    for (const auto& player : host.All<Networking::OsmiraNetworkPlayerHandler>())
        if (player->GetIdentity()->IsOwnedBy(*Connections(host)[2])) player->SetRole(Networking::SelectedRole::Teacher);
    counted(1);
    // The other joiner now teaches, so this is the last student, and its leaving takes the count
    // from 1 to 0.
    first.Manager().Stop();
    counted(0);
}

} // namespace
