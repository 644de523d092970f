/*
 * Puts phones into a shared room, each with its own world and scene, and checks that members show
 * the host's body and cannot change it. A change is written through a member's network modules,
 * travels through the room and arrives in the modules that the member reads from. Tests therefore
 * write with Write, wait, and then look with Read or compare the one-line summaries from Shown.
 * Much of the rest concerns timing and limits: changes made during a join, a room closed with a
 * change under way, and the cap on shown systems that the weakest device sets for the room.
 */
#include "anatomy_data/current_content.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/core/log.h"
#include "engine/devices/system_info.h"
#include "engine/net/manager.h"
#include "mobile/modules/item_state_modules.h"
#include "mobile/modules/mobile_module_provider.h"
#include "mobile/networking/network_mobile_module_provider.h"
#include "scenes/application_node.h"
#include "scenes/mobile/main_ar_scene.h"
#include "scenes/network/network_node.h"
#include "support/room_test.h"

using namespace Engine;

namespace Mobile::Networking {
namespace {

using Database::DatabaseType;
using Database::SubpartType;
using enum Database::SystemType;
using Modules::Item;
using Provider = NetworkMobileModuleProvider;

/// Phones in a room, each in the phone's scene on the built-in content, which it has loaded alone before it goes in.
class MobileRoomTest : public Testing::RoomTest {
protected:
    // Prepares one member's world. The device memory comes from _memory, which has to be set
    // before the member is made.
    void Furnish() override {
        World& world = World::Current();
        world.Service<SystemInfo>().SetDeviceMemory(_memory);
        Service<Database::CurrentContent>().SetFolder(Database::ContentPack::DefaultFolder().parent_path() / "builtin");
        Scenes::EnsureApplicationNode();
        Scenes::EnsureNetworkManager();
        world.RegisterScene(Scenes::MobileSceneName, Scenes::BuildMainArScene);
        const Task<> load = world.LoadScene(Scenes::MobileSceneName);
        // The limit is real time, while each step advances the world by 20 milliseconds of its own
        // time. The provider is looked up only once the scene has loaded, because the condition
        // stops at the first false part.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds{60};
        while (!(load.IsCompleted() && Find<Modules::MobileModuleProvider>()->ModelLoaded()) &&
               std::chrono::steady_clock::now() < limit)
            world.Step(std::chrono::milliseconds{20});
        // The loop also ends when time runs out, and this is what tells the two endings apart.
        ASSERT_TRUE(Find<Modules::MobileModuleProvider>()->ModelLoaded());
    }
    // Stores the memory before the member is made, since Furnish reads it, then waits until the
    // modules are registered so that Read and Write can find them.
    Member& Phone(int megabytes, bool host) {
        _memory = megabytes;
        Member& member = host ? Host() : Join();
        RunUntil([&] { return member.The<Provider>().ModulesRegistered(); });
        return member;
    }

    // The modules that hold what this member shows. Changing them directly bypasses the room.
    static ::Modules::ModuleProvider& Reading(const Member& member) {
        return member.The<::Modules::NetworkModuleProviderFactory>().ModuleProvider();
    }
    // The modules whose changes go by way of the room. Even the host sees its own change in
    // Reading only after it has come back.
    static ::Modules::ModuleProvider& Writing(const Member& member) {
        return member.The<::Modules::NetworkModuleProviderFactory>().NetworkModuleProvider();
    }
    template <class Module>
    static std::shared_ptr<Module> Read(const Member& member) {
        return Reading(member).GetModule<Module>();
    }
    template <class Module>
    static std::shared_ptr<Module> Write(const Member& member) {
        return Writing(member).GetModule<Module>();
    }
    static const Database::AnatomyItem& Record(const Member& member, std::string_view name) {
        const auto database = Read<::Modules::IAnatomyDatabaseModule>(member);
        for (const auto& [id, item] :
             database->GetItemsForDatabaseType(Read<::Modules::ISystemsModule>(member)->ActiveDatabaseType()))
            if (item.ReadableId == name) return item;
        throw std::out_of_range("There is no structure " + std::string(name));
    }
    static Ref<Item> View(const Member& member, std::string_view name) {
        return Modules::FindView(*Read<Modules::IInstanceProviderModule>(member), Record(member, name));
    }
    /// What a member shows, as one line, so that a difference reads at once.
    static std::string Shown(const Member& member) {
        const Provider::Snapshot snapshot = member.The<Provider>().TakeSnapshot(0);
        const auto& model = snapshot.Model;
        const auto id = [](const Provider::OptionalItem& item) { return item ? std::to_string(item->Id) : "-"; };
        // Sorted, so that the order in which structures were marked does not count as a
        // difference; a missing list reads like an empty one. The ids are sorted as text, which is
        // enough for comparing.
        const auto ids = [&](const auto& items) {
            std::vector<std::string> all;
            for (const auto& item : items.value_or(std::vector<Provider::OptionalItem>())) all.push_back(id(item));
            std::ranges::sort(all);
            return fmt::format("{}", fmt::join(all, ","));
        };
        std::string systems;
        // The systems keep the snapshot's order, so two members that list the same systems
        // differently do not compare as equal.
        for (const auto& system : *snapshot.Systems)
            systems += fmt::format("{}:{} ", Database::ToString(system.SystemType), system.CurrentStructureLevel);
        const auto limited = Read<Modules::ICountLimitedSystemsModule>(member);
        return fmt::format(
            "database {} systems {}cap {} hidden [{}] faded [{}] selected {} isolated {} others {} regions {} lit {} "
            "animation {}",
            int(model.ActiveDatabaseType), systems, limited->MaxSystemCount(), ids(snapshot.HiddenItems),
            ids(snapshot.FadedItems), id(model.SelectedAnatomyItem), id(model.IsolatedAnatomyItem),
            id(model.InverseFadedAnatomyItem), int(model.ActiveSubpartType),
            model.SelectedSubpart ? fmt::format("{}/{}", model.SelectedSubpart->ItemId, model.SelectedSubpart->ColorId)
                                  : "-",
            model.AnimatedItem.value_or("-"));
    }
    /// The shown systems, oldest first.
    static std::string Queue(const Member& member) {
        std::vector<std::string> names;
        for (const auto system : Read<Modules::ICountLimitedSystemsModule>(member)->SystemsQueue())
            names.push_back(Database::ToString(system));
        return fmt::format("{}", fmt::join(names, " "));
    }
    // Settles first, because right after a write the two lines may still agree on the state before
    // it. The final expectation repeats the comparison so that a timeout prints both lines.
    void AwaitSame(const Member& host, const Member& other) {
        Settle();
        RunUntil([&] { return Shown(other) == Shown(host); });
        EXPECT_EQ(Shown(other), Shown(host));
    }
    void Switch(const Member& member, Database::SystemType system, bool on) {
        (void)Write<::Modules::ISystemsModule>(member)->SetSystemActiveAsync(system, on);
        // Waits for the system to change in the modules that are read, which happens after the
        // room has passed the change on. A write that the room refuses would never get there, so
        // tests of refused writes do not use this helper.
        RunUntil([&] { return Read<::Modules::ISystemsModule>(member)->ActiveSystems().contains(system) == on; });
    }
    /// What a member's program could send if it were changed to.
    template <class... Args>
    static void Forge(const Member& member, std::string_view call, const Args&... arguments) {
        // Sends through the client of the world that is current, so the member's world has to be
        // made current before the call. The message is built by hand, without the member's
        // modules; the hash of the class and call names is what picks the function.
        const Provider& provider = member.The<Provider>();
        Net::ActiveClient()->Send(
            Net::CallMessage{.object = provider.NetworkId(),
                             .component = 0,
                             .function = Net::CallName{"Mobile.Networking.NetworkMobileModuleProvider", call}.Hash(),
                             .arguments = Net::Encode(arguments...)});
    }

private:
    // Keeps the value from the last Phone call, so a member made without Phone gets the same
    // memory as the phone before it.
    int _memory = 8000;
};

TEST_F(MobileRoomTest, ALateJoinerSeesTheHostsBodyFollowsItAndChangesNothingItself) {
    Member& host = Phone(8000, true);
    // Alone in the room, the host's changes come back to it as the room's.
    Switch(host, Muscular, true);
    Write<::Modules::ILevelModule>(host)->UpdateStructureLevel(Skeletal, 1);
    Write<::Modules::ITypedHideModule<Item>>(host)->SetItemHidden(*View(host, "Left femur"), true);
    Write<::Modules::ITypedFadeModule<Item>>(host)->SetItemFaded(*View(host, "Right hip bone"), true);
    Write<::Modules::ISelectionModule<Item>>(host)->SetSelectedObject(View(host, "Skull"));
    // Read straight after the write: the selection is not there yet, because the host too waits
    // for the room to return it.
    EXPECT_FALSE(Read<::Modules::ISelectionModule<Item>>(host)->SelectedObject());
    Write<::Modules::ISubpartTypeModule>(host)->SetSubpartType(SubpartType::SP1);
    Settle();
    RunUntil([&] { return Read<::Modules::ISelectionModule<Item>>(host)->SelectedObject() == View(host, "Skull"); });
    // The host's own entry has the key -1, and its 8000 MB give it a cap of 15. A member that
    // joins first gets the key 1.
    EXPECT_EQ(host.The<Provider>().ClientsSystemCount(), (std::map<std::int32_t, std::int32_t>{{-1, 15}}));

    Member& student = Phone(8000, false);
    AwaitSame(host, student);
    EXPECT_THAT(Shown(student), testing::HasSubstr("regions 1"));

    // Every later change reaches it, a search's pick too.
    Write<Modules::IIsolateModule<Item>>(host)->SetIsolatedObject(View(host, "Skull"));
    Write<Modules::IInverseFadeModule<Item>>(host)->SetInverseFadedObject(View(host, "Frontal bone"));
    AwaitSame(host, student);
    EXPECT_THAT(Shown(student), testing::HasSubstr(fmt::format("isolated {}", Record(host, "Skull").Id)));
    const Task<> search = Write<Modules::ISearchResultModule>(host)->ShowFoundResult(&Record(host, "Left frontalis"));
    RunUntil([&] { return search.IsCompleted(); });
    search.Result();
    AwaitSame(host, student);
    // Showing the search's result has switched systems: the muscle's own is now the first in the
    // list.
    EXPECT_THAT(Shown(student), testing::HasSubstr("systems Muscular"));

    // The student's own taps send nothing, and a forged command is dropped.
    const std::string before = Shown(host);
    Write<::Modules::ISelectionModule<Item>>(student)->SetSelectedObject(nullptr);
    Write<::Modules::ISystemsModule>(student)->SetSystemActiveAsync(Veins, true);
    // Forge sends through the current world's client, so without this the calls would not be sure
    // to come from the student.
    student.world->MakeCurrent();
    Forge(student, "CmdSetItemHidden", Record(host, "Left frontalis").Id, true);
    Forge(student, "CmdSetSystemActiveInternal", Veins, true);
    Settle();
    // Both sides are compared: the host must have refused the commands, and the student must not
    // have applied its own changes locally.
    EXPECT_EQ(Shown(host), before);
    EXPECT_EQ(Shown(student), before);
}

TEST_F(MobileRoomTest, TheRoomShowsAsManySystemsAsItsSmallestDeviceAndMoreOnceThatLeaves) {
    Member& host = Phone(8000, true);
    // With the skeleton shown from the start this makes four systems. The small device allows 2,
    // so the two oldest, Skeletal and Muscular, go and Nervous and Arteries stay.
    for (const auto system : {Muscular, Nervous, Arteries}) Switch(host, system, true);
    Member& small = Phone(1999, false);
    AwaitSame(host, small);
    EXPECT_EQ(Queue(host), "Nervous Arteries");
    EXPECT_EQ(Queue(small), "Nervous Arteries");
    // Both let the same one go.
    Switch(host, Veins, true);
    AwaitSame(host, small);
    // Veins would be the third, so Nervous, the oldest of the two, made way for it.
    EXPECT_EQ(Queue(small), "Arteries Veins");

    small.Manager().Stop();
    Settle();
    RunUntil([&] { return Read<Modules::ICountLimitedSystemsModule>(host)->MaxSystemCount() == 15; });
    Switch(host, Skeletal, true);
    Switch(host, Muscular, true);
    // Arteries and Veins were left, and Skeletal and Muscular are added without pushing any out,
    // which the cap of 2 would not have allowed.
    EXPECT_EQ(Read<::Modules::ISystemsModule>(host)->ActiveSystems().size(), 4u);
    EXPECT_EQ(host.The<Provider>().ClientsSystemCount(), (std::map<std::int32_t, std::int32_t>{{-1, 15}}));
    // The member is back at its own cap.
    EXPECT_EQ(Read<Modules::ICountLimitedSystemsModule>(small)->MaxSystemCount(), 2);
}

TEST_F(MobileRoomTest, AJoinerLetsTheSameSystemGoAsTheHostWhateverOrderItLoadedThemIn) {
    Member& host = Phone(8000, true);
    // Skeletal is newer than Muscular now, though it was shown first.
    Switch(host, Muscular, true);
    Switch(host, Skeletal, false);
    Switch(host, Skeletal, true);
    Member& small = Phone(1999, false);
    AwaitSame(host, small);
    // The host's order is now Muscular, Skeletal, so Muscular goes. A joiner that went by its own
    // loading order, with the skeleton first, would drop Skeletal instead and the two would part.
    Switch(host, Nervous, true);
    AwaitSame(host, small);
    EXPECT_EQ(Queue(host), "Skeletal Nervous");
    EXPECT_EQ(Queue(small), "Skeletal Nervous");
}

TEST_F(MobileRoomTest, WhatTheHostChangesWhileAMemberJoinsIsNotUndoneByItsSnapshot) {
    Member& host = Phone(8000, true);
    const std::string bones[] = {"Frontal bone",       "Left parietal bone",  "Right parietal bone", "Occipital bone",
                                 "Left temporal bone", "Right temporal bone", "Sphenoid bone",       "Ethmoid"};
    // Started by hand, since Phone waits until the join is under way, and here the host's changes
    // have to overlap with it from its first frame.
    Member& student = AddMember();
    student.Manager().StartClient();
    // One more bone hides in each frame of the join, before, during and after the snapshot.
    for (const std::string& bone : bones) {
        Write<::Modules::ITypedHideModule<Item>>(host)->SetItemHidden(*View(host, bone), true);
        RunFrames();
    }
    RunUntil([&] { return student.Manager().GetClient()->IsConnected(); });
    AwaitSame(host, student);
    // Counts the hidden bones as well, because two members that had both lost one would still
    // compare as equal.
    EXPECT_EQ(student.The<Provider>().TakeSnapshot(0).HiddenItems->size(), std::size(bones));
}

// A host that leaves with its own last change still on its way back to it opens the next room in the same scene: the
// next joiner's snapshot must not wait for that change, and the host keeps it.
TEST_F(MobileRoomTest, AHostThatLeftWithAChangeInFlightKeepsItAndStillGivesTheNextJoinerItsBody) {
    Member& host = Phone(8000, true);
    // However far the change has gone when the room closes.
    const std::string bones[] = {"Frontal bone", "Occipital bone", "Sphenoid bone"};
    // The change gets 0, 1 and then 2 frames before the room closes, so it is caught at a
    // different point of its way each time.
    for (int frames = 0; frames < int(std::size(bones)); ++frames) {
        Write<::Modules::ITypedHideModule<Item>>(host)->SetItemHidden(*View(host, bones[frames]), true);
        RunFrames(frames);
        Reopen(host);
    }
    // All three bones are still hidden, so no reopening has lost the change that was under way.
    EXPECT_EQ(host.The<Provider>().TakeSnapshot(0).HiddenItems->size(), std::size(bones));
    Switch(host, Muscular, true);
    // The joiner has to receive a complete snapshot, although the host's earlier rooms closed with
    // changes still travelling.
    Member& student = Phone(8000, false);
    AwaitSame(host, student);
}

TEST_F(MobileRoomTest, OnlyAnAnimationThatThePackListsReachesTheRoom) {
    Member& host = Phone(8000, true);
    Member& student = Phone(8000, false);
    const auto animation = [](const Member& member) {
        return Read<Modules::IAnimationControllerModule>(member)->ActiveAnimation();
    };
    Write<Modules::IAnimationControllerModule>(host)->SetActiveAnimation("../../models/UniversityMale/Head_Skeletal");
    // Lets the room finish its traffic, as otherwise a missing animation might just mean that it
    // has not arrived yet.
    Settle();
    EXPECT_FALSE(animation(host));
    EXPECT_FALSE(animation(student));
    Write<Modules::IAnimationControllerModule>(host)->SetActiveAnimation("elbowflexion");
    Settle();
    RunUntil([&] { return animation(host) && animation(student); });
    EXPECT_EQ(animation(student), "elbowflexion");
}

TEST_F(MobileRoomTest, AJoinerWhoseSceneHasSetNoCapYetSendsItsDevicesCap) {
    Member& host = Phone(8000, true);
    Switch(host, Muscular, true);
    Member& student = AddMember();
    // As a scene that begins in a room has it, before any model has set one.
    student.world->MakeCurrent();
    (void)Read<Modules::ICountLimitedSystemsModule>(student)->SetMaxSystemCount(0);
    // A cap of 0 allows no systems, so the student enters the room with nothing shown.
    RunUntil([&] { return Read<::Modules::ISystemsModule>(student)->ActiveSystems().empty(); });
    student.Manager().StartClient();
    RunUntil([&] { return student.Manager().GetClient()->IsConnected(); });
    AwaitSame(host, student);
    // The student's 8000 MB give 15, and that is what has to arrive in place of the 0 set above.
    EXPECT_EQ(host.The<Provider>().ClientsSystemCount().at(1), 15);
    // Had the 0 counted, it would have been the room's smallest cap, and the host would have lost
    // its systems.
    EXPECT_EQ(Queue(host), "Skeletal Muscular");
}

TEST_F(MobileRoomTest, AMemberCannotSwitchTheRoomsSystemsOffWithItsCapAndAnEarlierRoomsCapIsForgotten) {
    Member& host = Phone(8000, true);
    Switch(host, Muscular, true);
    Switch(host, Nervous, true);
    Member& student = Phone(8000, false);
    AwaitSame(host, student);
    // A cap of 0 would switch every system off; the least that any device has is 2.
    student.world->MakeCurrent();
    // The forged 0 is raised to 2. Of Skeletal, Muscular and Nervous the oldest goes, and the
    // other two stay.
    Forge(student, "CmdLoadModel", Provider::ClientInfo{0});
    AwaitSame(host, student);
    EXPECT_EQ(Queue(host), "Muscular Nervous");
    EXPECT_EQ(host.The<Provider>().ClientsSystemCount().at(1), 2);

    // The member's entry of the room before does not hold the next one down.
    host.Manager().Stop();
    RunFrames(3);
    host.Manager().StartHost();
    // One entry means that the host counts alone again, so the member's cap of 2 has not been
    // carried over.
    RunUntil([&] { return host.The<Provider>().ClientsSystemCount().size() == 1; });
}

} // namespace
} // namespace Mobile::Networking
