#include "anatomy/container/interactive_system_container.h"
#include "anatomy/disassembly/anatomy_sphere_item.h"
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy_data/current_content.h"
#include "engine/net/manager.h"
#include "scenes/anatomy/anatomy_setup.h"
#include "scenes/application_node.h"
#include "scenes/network/network_node.h"
#include "support/room_test.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/network/network_interaction_presenter.h"
#include "vr_rooms/sync/network_anatomy_presenter.h"
#include "vr_shell/components/avatar_visibility_handler.h"

using namespace Engine;
using namespace Database;
using Presenters::AnatomyPresenter;

namespace {

/// A student's player object, as far as the room's rights go.
class Student final : public Component, public IRoomMember {
public:
    bool IsLocalPlayer() const override { return false; }
    bool IsStudent() const override { return true; }
};

/// The teacher's lock, on the host.
class Lock final : public Component, public Networking::IInteractionRights {
public:
    bool locked = true;
    bool MayInteract(const Net::Connection& member) const override {
        return !locked || Networking::RightsOf(member) == Networking::MemberRights::Teacher;
    }
};

class AnatomyRoom : public Testing::RoomTest {
protected:
    void Furnish() override {
        Service<CurrentContent>().SetFolder(Folders::Share() / "packs/builtin");
        Scenes::EnsureApplicationNode();
        World::Current().RegisterScene(
            "Lesson", [](Scene& scene) { Scenes::AddAnatomy(scene, Scenes::AddSceneServices(scene)); });
        Net::Manager& manager = Scenes::EnsureNetworkManager();
        manager.RegisterTemplate("Student", [](Node& player) { player.Add<Student>(); });
        manager.RegisterTemplate("Watcher", [](Node&) {});
        manager.GetSettings().roomScene = "Lesson";
        manager.GetSettings().playerTemplate = "Student";
    }

    static AnatomyPresenter& Anatomy(const Member& member) { return member.The<AnatomyPresenter>(); }
    static Presenters::IAnatomyRelay& Relay(const Member& member) { return *Anatomy(member).NetworkAnatomyPresenter(); }
    static VR::Models::AnatomyModel Snapshot(const Member& member) {
        return VR::Models::AnatomyModel::Of(*Anatomy(member).Model());
    }
    static const AnatomyItem& Record(const Member& member, std::string_view name) {
        for (const auto& [id, item] : Anatomy(member).GetItemsForDatabaseType(Anatomy(member).ActiveDatabaseType()))
            if (item.ReadableId == name) return item;
        throw std::out_of_range("There is no structure " + std::string(name));
    }
    void AwaitModel(const Member& member) {
        RunUntil([&] { return Anatomy(member).ModelLoaded(); });
    }
    /// Until every member shows what the host shows.
    void AwaitSameAsHost(const Member& host, std::initializer_list<const Member*> others) {
        Settle();
        RunUntil([&] {
            return std::ranges::all_of(others, [&](const Member* other) { return Snapshot(*other) == Snapshot(host); });
        });
    }
};

TEST_F(AnatomyRoom, TheStudentsSeeWhatTheTeacherDoesAndALateJoinerStartsFromTheSameState) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    AwaitModel(student);
    EXPECT_EQ(Snapshot(student), Snapshot(host));

    const std::int32_t skull = Record(host, "Skull").Id;
    auto& teacher = Anatomy(host);
    teacher.CmdSetSystemActiveAsync(SystemType::Muscular, true);
    teacher.CmdSetHighlighted(SystemType::Skeletal, true);
    Relay(host).CmdSetHidden(skull, true);
    // Nothing changes before the room says so, not even for the sender.
    EXPECT_FALSE(Snapshot(host).HiddenItems.size());
    AwaitSameAsHost(host, {&student});
    EXPECT_EQ(Snapshot(host).HiddenItems, std::vector{skull});
    EXPECT_EQ(Snapshot(host).ActiveSystems.size(), 2u);

    teacher.CmdSetSliceEnabled(true);
    teacher.CmdToggleDatabaseTypeAsync(DatabaseType::Female);
    AwaitSameAsHost(host, {&student});
    EXPECT_EQ(Snapshot(student).DatabaseType, DatabaseType::Female);
    EXPECT_TRUE(Snapshot(student).Slice);

    Member& late = Join();
    AwaitModel(late);
    AwaitSameAsHost(host, {&student, &late});
    EXPECT_EQ(Snapshot(late).DatabaseType, DatabaseType::Female);
}

// Their avatars point at the same parts only if the body stands in the same place for everyone.
TEST_F(AnatomyRoom, TheBodyStandsWhereTheTeacherPutsItForEveryoneAndALateJoinerToo) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    AwaitModel(student);
    const auto pose = [](const Member& member) {
        const Node& container = Anatomy(member).InteractiveAnatomyContainer().GetNode();
        return std::pair{container.Position(), container.EulerAngles().y};
    };
    const auto isAsTheTeacher = [&](const Member& member) {
        return glm::distance(pose(member).first, pose(host).first) < 1e-3f &&
               std::abs(DeltaAngle(pose(member).second, pose(host).second)) < 0.1f;
    };

    Anatomy(host).InteractiveAnatomyContainer().DoMove(-0.4f);
    Anatomy(host).InteractiveAnatomyContainer().DoRotate(90);
    RunFrames(50);
    EXPECT_NEAR(pose(host).first.y, 0.8f, 1e-3f);
    RunUntil([&] { return isAsTheTeacher(student); });

    // A student's own move does not last: the body goes back to where the teacher has it.
    Anatomy(student).InteractiveAnatomyContainer().DoMove(0.4f);
    RunFrames(50);
    EXPECT_TRUE(isAsTheTeacher(student)) << pose(student).first.y;

    Member& late = Join();
    AwaitModel(late);
    RunUntil([&] { return isAsTheTeacher(late); });
}

// A joiner asks for the room's state while the teacher goes on changing it: what was sent before the question is in
// the answer, even where the host has not made it yet, and what comes after is made after the answer is loaded.
TEST_F(AnatomyRoom, AJoinerMissesNoChangeMadeWhileItAsksForTheRoomsState) {
    Member& host = Host();
    AwaitModel(host);
    std::vector<std::int32_t> bones;
    for (const auto& [id, item] : Anatomy(host).GetItemsForDatabaseType(DatabaseType::Male))
        if (item.SystemType == SystemType::Skeletal && item.ItemType == ItemType::Leaf) bones.push_back(item.Id);
    ASSERT_GT(bones.size(), 100u);

    Member& late = AddMember();
    late.Manager().StartClient();
    const auto loaded = [&] { return !late.All<AnatomyPresenter>().empty() && Anatomy(late).ModelLoaded(); };
    std::size_t hidden = 0;
    for (int frame = 0; frame < 3000 && !(loaded() && hidden > 20); ++frame) {
        if (hidden < bones.size()) Relay(host).CmdSetHidden(bones[hidden++], true);
        RunFrames();
    }
    ASSERT_TRUE(loaded());
    AwaitSameAsHost(host, {&late});
    EXPECT_EQ(Snapshot(late).HiddenItems.size(), hidden);
}

// A joiner whose body is built only after the room's state has come, as behind a long first frame, asks for the state
// again, and has it.
TEST_F(AnatomyRoom, AJoinerWhoseBodyIsBuiltLateAsksForTheRoomsStateAgain) {
    Member& host = Host();
    AwaitModel(host);
    Relay(host).CmdSetHidden(Record(host, "Skull").Id, true);
    Settle();

    Member& late = AddMember();
    const Subscription building = late.world->SceneLoaded().Subscribe([&late](const auto&) {
        for (const auto& presenter : late.All<AnatomyPresenter>()) presenter->SetEnabled(false);
    });
    late.Manager().StartClient();
    RunFrames(6 * 50);
    building.Dispose();
    ASSERT_FALSE(Anatomy(late).ModelLoaded());
    Anatomy(late).SetEnabled(true);
    AwaitModel(late);
    AwaitSameAsHost(host, {&late});
}

// A system takes frames to load, and the level that the teacher sets meanwhile must not be lost when it has.
TEST_F(AnatomyRoom, AChangeThatArrivesWhileASystemLoadsIsMadeAfterIt) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    AwaitModel(student);

    Relay(host).CmdSetSystemActive(SystemType::Muscular, true);
    Relay(host).CmdUpdateStructureLevel(std::int32_t(SystemType::Muscular), 2);
    AwaitSameAsHost(host, {&student});
    RunUntil([&] { return Snapshot(student).ActiveSystems.size() == 2; });
    Settle();
    for (const Member* member : {&host, &student})
        EXPECT_EQ(Snapshot(*member).ActiveSystems.back().Level, 2)
            << "on the " << (member == &host ? "host" : "student");
}

TEST_F(AnatomyRoom, ASelectionWaitsForItsOwnEchoAndHappensOnceOnEachMember) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    AwaitModel(student);

    auto& relay = dynamic_cast<VR::Networking::NetworkAnatomyPresenter&>(Relay(host));
    const AnatomyItem& stomach = Record(host, "Stomach");
    Task<> selection = Anatomy(host).CmdSetSelectedItemAsync(stomach);
    EXPECT_EQ(relay.PendingCommandCount(), 1u);
    RunUntil([&] { return selection.IsCompleted(); });
    EXPECT_NO_THROW(selection.Result());
    EXPECT_EQ(relay.PendingCommandCount(), 0u);
    Settle();
    for (const Member* member : {&host, &student}) {
        const auto presented = Anatomy(*member).PresentedInteractiveObject().Value();
        ASSERT_TRUE(presented);
        const auto view = Anatomy(*member).GetItemView(Anatomy(*member).GetItemData(stomach.Id));
        EXPECT_EQ(presented.Get(), dynamic_cast<::Views::IPresentable*>(view.Get()));
    }
    EXPECT_EQ(Snapshot(student), Snapshot(host));
}

// The teacher's own selection comes back while the changes sent before it are still being made there, as on everyone
// else; it must wait for them there too, or the system turned off after it takes the selected skull away on the
// teacher alone.
TEST_F(AnatomyRoom, ASelectionIsMadeInTheRoomsOrderOnItsSenderToo) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    AwaitModel(student);

    const AnatomyItem& skull = Record(host, "Skull");
    Relay(host).CmdSetSystemActive(SystemType::Muscular, true);
    Relay(host).CmdSetSystemActive(SystemType::Skeletal, false);
    Task<> selection = Anatomy(host).CmdSetSelectedItemAsync(skull);
    RunUntil([&] { return selection.IsCompleted(); });
    EXPECT_NO_THROW(selection.Result());
    AwaitSameAsHost(host, {&student});
    EXPECT_EQ(Snapshot(host).HighlightedItems, std::vector{skull.Id});
}

// A move of a structure sent after a return of everything comes while a system sent before both still loads: made at
// once, it would be undone when the return waiting behind the system is made.
TEST_F(AnatomyRoom, AMoveOfAStructureIsMadeAfterTheChangesOfTheBodySentBeforeIt) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    AwaitModel(student);

    const std::int32_t skull = Record(host, "Skull").Id;
    const auto view = [&](const Member& member) {
        return Anatomy(member).GetItemView(Anatomy(member).GetItemData(skull));
    };
    Relay(host).CmdSetSystemActive(SystemType::Muscular, true);
    Relay(host).CmdReturnAllItems(true);
    host.The<Presenters::InteractionPresenter>().CmdMoveItem(view(host), {1, 2, 3}, {}, Seconds(0));
    AwaitSameAsHost(host, {&student});
    RunUntil([&] { return Snapshot(student).ActiveSystems.size() == 2; });
    Settle();
    for (const Member* member : {&host, &student})
        EXPECT_THAT(view(*member)->GetNode().Position(), Testing::Near(Vec3(1, 2, 3)))
            << "on the " << (member == &host ? "host" : "student");
}

TEST_F(AnatomyRoom, AStudentMayOnlyTakeApartAndClearWhileUnlockedAndAnObserverChangesNothing) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    AwaitModel(student);
    const auto before = Snapshot(host);
    const Vec3 eyes = Anatomy(host).GetNode().Position();

    // What only the teacher may ask for, and a value that is no member of its enumeration. A call goes out through
    // the world that is current, so the student's is made current last.
    const std::int32_t skull = Record(host, "Skull").Id, foot = Record(host, "Skeleton of left foot").Id;
    auto& relay = Relay(student);
    relay.CmdSetHidden(skull, true);
    relay.CmdSetSystemActive(SystemType::Muscular, true);
    relay.CmdChangeDatabaseType(DatabaseType::Female);
    relay.CmdCallStudents({5, 5, 5}, 90);
    relay.CmdToggleSlice(true);
    relay.CmdSetSelectedItemAsync(Record(student, "Stomach"));
    Relay(host).CmdSetSystemActive(SystemType(99), true);
    Relay(host).CmdSetHidden(-12345, true);
    Settle();
    EXPECT_EQ(Snapshot(host), before);
    EXPECT_EQ(Snapshot(student), before);
    EXPECT_EQ(Anatomy(host).GetNode().Position(), eyes);

    // Taking a structure apart is open to students.
    Relay(student).CmdSetDisassembled(foot, true);
    AwaitSameAsHost(host, {&student});
    EXPECT_EQ(Snapshot(host).DisassembledItems, std::vector{foot});

    // While the teacher has locked the students, neither; the teacher's own changes go on.
    Lock& lock = Anatomy(host).GetNode().Add<Lock>();
    Relay(host).CmdSetHidden(skull, true);
    Relay(host).CmdSetHighlighted(foot, true);
    Settle();
    const auto locked = Snapshot(host);
    ASSERT_EQ(locked.HiddenItems, std::vector{skull});
    Relay(student).CmdResetHidenItems();
    Relay(student).CmdResetHighlightItems();
    Relay(student).CmdSetDisassembled(foot, false);
    Settle();
    EXPECT_EQ(Snapshot(host), locked);
    EXPECT_EQ(Snapshot(student), locked);
    lock.locked = false;
    Relay(student).CmdResetHidenItems();
    AwaitSameAsHost(host, {&student});
    EXPECT_TRUE(Snapshot(host).HiddenItems.empty());

    // One without a student's player only watches.
    host.Manager().GetSettings().playerTemplate = "Watcher";
    Member& observer = Join();
    AwaitModel(observer);
    Relay(observer).CmdSetDisassembled(foot, false);
    Relay(observer).CmdResetHidenItems();
    Settle();
    EXPECT_EQ(Snapshot(host).DisassembledItems, std::vector{foot});
    EXPECT_EQ(Snapshot(observer), Snapshot(host));
}

// The sphere over an unfolded structure is this device's own, so in a room it carries nothing anywhere.
TEST_F(AnatomyRoom, TheSphereOfAnUnfoldedStructureCannotBeTakenInARoom) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    AwaitModel(student);
    const std::int32_t skull = Record(host, "Skull").Id;
    Relay(host).CmdSetDisassembled(skull, true);
    AwaitSameAsHost(host, {&student});
    for (const Member* member : {&host, &student}) {
        const auto view = Anatomy(*member).GetItemView(Anatomy(*member).GetItemData(skull));
        const auto sphere = view.As<VR::Views::InteractiveAnatomyItemInstance>()->ManipulationSphere();
        ASSERT_TRUE(sphere);
        const auto& interaction = member->The<Presenters::InteractionPresenter>();
        EXPECT_FALSE(interaction.CheckGrab(sphere));
        EXPECT_FALSE(interaction.CheckAccio(sphere));
    }
}

// A joiner that finds a structure unfolded spreads all its parts: one that was taken out of it and sent home must
// stand among them there as it does on everyone else.
TEST_F(AnatomyRoom, APartSentHomeWhileItsStructureIsUnfoldedGoesBackAmongTheOtherParts) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    AwaitModel(student);
    using Item = VR::Views::InteractiveAnatomyItemInstance;
    const auto skull = [&](const Member& member) {
        return Anatomy(member).GetItemView(Record(member, "Skull")).As<Item>();
    };
    host.The<Presenters::InteractionPresenter>().CmdMoveItem(skull(host), {1, 1.2f, 1}, {}, Seconds(0));
    AwaitSameAsHost(host, {&student});
    Relay(host).CmdSetDisassembled(Record(host, "Skull").Id, true);
    AwaitSameAsHost(host, {&student});
    RunFrames(100);
    const std::string name = skull(student)->Parts().at(0)->GetNode().Name();
    const auto part = [&](const Member& member) {
        for (const Ref<Item>& each : skull(member)->Parts())
            if (each->GetNode().Name() == name) return each;
        throw std::runtime_error("no such part");
    };
    const Vec3 spread = part(host)->GetNode().Position();
    auto& interaction = student.The<Presenters::InteractionPresenter>();
    interaction.CmdMoveItem(part(student), spread + Vec3(0, 0.3f, 0), {}, Seconds(0));
    Settle();
    interaction.CmdReturnItem(part(student), Seconds(0.5f));
    Settle();
    RunFrames(100);
    Member& late = Join();
    AwaitModel(late);
    RunFrames(100);
    for (const Member* member : {&host, &student, &late})
        EXPECT_THAT(part(*member)->GetNode().Position(), Testing::Near(spread, 0.002f));
}

// Each member keeps the moved items in the order in which it came to each move, which may differ from the teacher's;
// a sort still gives every item the same place on all of them.
TEST_F(AnatomyRoom, ASortGivesEachItemTheSamePlaceOnEveryMember) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    AwaitModel(student);
    const auto view = [&](const Member& member, std::string_view name) {
        return Anatomy(member).GetItemView(Record(member, name));
    };
    for (const auto& [name, at] : {std::pair{"Skull", Vec3(1, 1, 1)}, std::pair{"Left femur", Vec3(-1, 1, 1)}})
        host.The<Presenters::InteractionPresenter>().CmdMoveItem(view(host, name), at, {}, Seconds(0));
    AwaitSameAsHost(host, {&student});
    Settle();
    // The student came to the skull's move last.
    auto& interaction = student.The<Presenters::InteractionPresenter>();
    interaction.ReturnItem(view(student, "Skull"));
    interaction.MoveItem(view(student, "Skull"), {1, 1, 1}, {}, Seconds(0));
    RunFrames(60); // It comes to rest again, in its sphere.

    Relay(host).CmdSortItems();
    Settle();
    // A joiner asking now would be given where the items are going.
    const auto onTheWay = host.The<Presenters::InteractionPresenter>().Snapshot().MovedObjects;
    RunFrames(60);
    for (const char* name : {"Skull", "Left femur"})
        EXPECT_THAT(view(student, name)->GetNode().Position(),
                    Testing::Near(view(host, name)->GetNode().Position(), 0.01f))
            << name;
    ASSERT_EQ(onTheWay.size(), 2u);
    for (const auto& entry : onTheWay) {
        const Ref<Views::IPickable> item =
            view(host, entry.Id == std::uint32_t(Record(host, "Skull").Id) ? "Skull" : "Left femur");
        EXPECT_THAT(entry.Position, Testing::Near(item->Transform().Position(), 0.002f)) << entry.Id;
    }
}

} // namespace

namespace {

// The teacher pulls a structure and changes the body in one breath, and the room passes the pull on after the change:
// every member comes to it once the old body is put away, and leaves it there, as a joiner, which loads only the new
// body, has it.
TEST_F(AnatomyRoom, APullOfAStructureOfABodyChangedJustBeforeLeavesItPutAwayOnEveryMember) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    AwaitModel(student);
    Relay(host).CmdChangeDatabaseType(DatabaseType::Microanatomy);
    Relay(host).CmdSetSystemActive(SystemType::Eye, true);
    AwaitSameAsHost(host, {&student});
    ASSERT_EQ(Anatomy(student).ActiveDatabaseType(), DatabaseType::Microanatomy);
    const std::int32_t retina = Record(host, "Retina").Id;
    const auto view = [&](const Member& member) {
        return Anatomy(member).GetItemView(Anatomy(member).GetItemData(retina));
    };
    ASSERT_TRUE(view(host) && view(host)->Transform().IsActiveInHierarchy());

    Relay(host).CmdChangeDatabaseType(DatabaseType::Male);
    host.The<Presenters::InteractionPresenter>().CmdAccio(view(host), {0.4f, 1.3f, 2.5f}, {}, false);
    AwaitSameAsHost(host, {&student});
    RunFrames(100);
    for (const Member* member : {&host, &student}) {
        SCOPED_TRACE(member == &host ? "host" : "student");
        EXPECT_TRUE(member->The<Presenters::InteractionPresenter>().MovedObjects().empty());
        EXPECT_FALSE(view(*member)->Transform().IsActiveInHierarchy());
    }
    Member& late = Join();
    AwaitModel(late);
    AwaitSameAsHost(host, {&student, &late});
}

} // namespace
