/*
 * Runs the members of a networked room in one process against a real data service on loopback, and
 * checks that scans, their views and their removal end alike on every member. ScanRoom starts the
 * service, furnishes each member's world and wraps that member's data clients so that downloads
 * can be counted or held back. Tests change things through Shared(member), which goes by way of
 * the room, and read through Local(member), which tells what that member holds itself. Await and
 * RunUntil step the whole room, while RunAlone steps one member to fix the order in which messages
 * are heard. The fixture's options take effect in Furnish, so a test sets them before it makes a
 * member.
 */
#include "anatomy/grabbables/grabable_item_behaviour.h"
#include "anatomy/presentation/info_buble_handler.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "dicom/modules/slice_module.h"
#include "dicom/modules/view_modules.h"
#include "dicom/scene/debug_dicom_loader.h"
#include "dicom/sharing/network_dicom_module_provider.h"
#include "dicom/sharing/network_dicom_scene_dispatcher.h"
#include "dicom/sharing/shared_scan_settings.h"
#include "dicom/test_slice.h"
#include "dicom/ui/series_import_panel.h"
#include "dicom/volume/series_import.h"
#include "engine/net/manager.h"
#include "engine/tasks/waits.h"
#include "engine/ui/ui.h"
#include "foundation/application/application_core.h"
#include "foundation/objects/object_database.h"
#include "rooms/connection/network_request_handler.h"
#include "scenes/dicom/dicom_viewer.h"
#include "scenes/network/network_node.h"
#include "scenes/presentation/info_bubble.h"
#include "services/server/service_host.h"
#include "services/shared_data/shared_data_client.h"
#include "support/room_test.h"
#include "vr_shell/components/avatar_visibility_handler.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Engine;
using namespace Dicom::Modules;
using Dicom::Scene::Dicom3dData;
using Dicom::Scene::IDicomSceneManager;

namespace {

/// A student's player object, as far as the room's rights go; an observer's has none.
class Student final : public Component, public IRoomMember {
public:
    bool IsLocalPlayer() const override { return false; }
    bool IsStudent() const override { return true; }
};

/// Counts the downloads of the clients that it makes, and holds them back while `held`; counts their uploads done.
struct Downloads {
    // Copies of this struct share the same counters: a test reads its own copy in the deque while
    // the clients write through theirs.
    std::shared_ptr<std::atomic<int>> count = std::make_shared<std::atomic<int>>();
    std::shared_ptr<std::atomic<bool>> held = std::make_shared<std::atomic<bool>>();
    std::shared_ptr<std::atomic<int>> uploaded = std::make_shared<std::atomic<int>>();
};

// The count goes up after the upload has come back with its id. A failed upload throws out of the
// co_await and is not counted.
Task<std::string> Counted(std::shared_ptr<std::atomic<int>> uploaded, Task<std::string> upload) {
    std::string id = co_await std::move(upload);
    ++*uploaded;
    co_return id;
}

// The parameters are taken by value, so they live in the coroutine's frame for as long as it
// waits. The shared client stays alive there even if the CountingClient that started the download
// is destroyed meanwhile.
Task<std::shared_ptr<const Bytes>> Released(std::shared_ptr<std::atomic<bool>> held,
                                            std::shared_ptr<Services::ISharedDataControllerClient> client,
                                            std::string id) {
    // The condition refers to a parameter in the coroutine's own frame, so it stays valid through
    // the wait.
    co_await WaitUntil([&held] { return !*held; });
    co_return co_await client->GetData(std::move(id));
}

class CountingClient final : public Services::ISharedDataControllerClient {
public:
    CountingClient(std::unique_ptr<ISharedDataControllerClient> inner, Downloads downloads)
        : _inner(std::move(inner)), _downloads(std::move(downloads)) {}
    Task<std::string> CreateDataGroup(int timeout) override { return _inner->CreateDataGroup(timeout); }
    Task<> KeepDataGroupAlive(std::string group) override { return _inner->KeepDataGroupAlive(std::move(group)); }
    Task<std::string> AddNewDataAsync(std::string group, std::shared_ptr<const Bytes> block, Progress progress,
                                      CancellationToken token, int largest) override {
        // The inner upload is started here and its task handed to Counted, which only watches for
        // its end.
        return Counted(_downloads.uploaded, _inner->AddNewDataAsync(std::move(group), std::move(block),
                                                                    std::move(progress), token, largest));
    }
    Task<> DeleteData(std::string id) override { return _inner->DeleteData(std::move(id)); }
    Task<std::shared_ptr<const Bytes>> GetData(std::string id) override {
        // Counted when asked for, before any holding back, so a download that is still held is in
        // the count already.
        ++*_downloads.count;
        return Released(_downloads.held, _inner, std::move(id));
    }
    void Dispose() override { _inner->Dispose(); }

private:
    // Shared, although it arrives as a unique pointer, because each download under way keeps a
    // hold on it too.
    std::shared_ptr<ISharedDataControllerClient> _inner;
    Downloads _downloads;
};

// Drops a task's result, so that requests with a result fit into one table with those that have
// none. A failure still comes through, as the co_await throws it again.
template <class T>
Task<> WithoutResult(Task<T> task) {
    co_await std::move(task);
}

/// A TCP port on loopback that nobody listens on.
int SilentPort() {
    // Binds to port 0, for which the system picks a free port, and reads the choice back with
    // getsockname. The socket never listens, so a connection to that port finds no one.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof where;
    // The order matters: the port is known only after the bind, and each step is skipped once an
    // earlier one has failed.
    const bool found = probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&where), size) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&where), &size) == 0;
    // Closed on failure as well, before the exception leaves the function.
    if (probe >= 0) ::close(probe);
    if (!found) throw std::runtime_error("No TCP port is free on the loopback address");
    // The address holds the port in network byte order, while the callers print it as a plain
    // number.
    return ntohs(where.sin_port);
}

/// A volume of `count` slices of 512 x 512 words, each word telling where it lies.
std::shared_ptr<Dicom3dData> Volume(int count, std::uint16_t seed) {
    // The seed goes into the series id and starts the sequence of words, so two volumes with
    // different seeds differ in both.
    auto volume = std::make_shared<Dicom3dData>();
    volume->seriesId = "1.2.3." + std::to_string(seed);
    volume->protocolName = "Generated";
    volume->modality = "CT";
    volume->dataOffset = -1024;
    volume->columns = volume->rows = 512;
    volume->count = count;
    // Measured between the first and the last slice: 18 slices have 17 gaps, so 17 * 2.5 = 42.5.
    volume->height = 2.5f * (count - 1);
    // Parsing yields an optional that is dereferenced at once, so the text has to be a valid
    // decimal.
    volume->pixelSpacing = {*Tarvik::Dicom::Reader::Model::Decimal::Parse("0.703125"),
                            *Tarvik::Dicom::Reader::Model::Decimal::Parse("0.703125")};
    volume->pixelData = Dicom::Scene::VoxelBuffer(volume->SliceSize() * count);
    std::uint16_t word = seed;
    // Each word is made from the one before: seed 1 gives 38, then 1185, then 3974. The remainder
    // keeps them in 0 to 4095, the range stated below, and a shifted or swapped chunk would not
    // compare equal.
    for (std::uint16_t& each : volume->pixelData.Words()) each = word = std::uint16_t((word * 31 + 7) % 4096);
    volume->minValue = 0;
    volume->maxValue = 4095;
    return volume;
}

class ScanRoom : public Testing::RoomTest {
protected:
    // The service takes port 0, so its real port is known only from CallPort(). It needs the
    // folder's path, so serviceFolder has to stay declared before service, as members are
    // initialised in the order of declaration.
    ScanRoom()
        : service({.listenAddress = "127.0.0.1",
                   .callPort = 0,
                   .matchmaking = false,
                   .time = false,
                   .relay = false,
                   .voice = false,
                   .dataFolder = serviceFolder.Path(),
                   .names = {"127.0.0.1"}}) {}

    // Prepares one member's world: the scene, the two player templates and the way to the data
    // service. It adds one entry to downloads each time, so entry 0 belongs to the host and entry
    // 1 to the first who joins.
    void Furnish() override {
        // The panel's messages are translated, and shown in the bubble before the user's eyes.
        if (withControls) Instantiate("Application", [](Node& node) { AddApplicationCore(node); });
        // withControls is copied into the builder, so the scene is built with the value that held
        // when the member was furnished.
        World::Current().RegisterScene("Viewer", [withControls = withControls](Scene& scene) {
            if (!withControls) {
                Node& node = scene.AddNode("Viewer");
                return (void)Scenes::AddDicomModules(node, node.Add<ObjectDatabase>());
            }
            Scenes::BuildInfoBubble(scene.AddNode("Info bubble"));
            Scenes::AddDicomViewer(scene, scene.AddNode("Objects").Add<ObjectDatabase>()).SetActive(true);
        });
        // The manager has to exist before the templates and the room's settings can be put on it.
        Net::Manager& manager = Scenes::EnsureNetworkManager();
        manager.RegisterTemplate("Student", [](Node& player) { player.Add<Student>(); });
        // A player without a Student component has no IRoomMember on it, which is what leaves an
        // observer without rights to change anything.
        manager.RegisterTemplate("Watcher", [](Node&) {});
        manager.GetSettings().roomScene = "Viewer";
        manager.GetSettings().playerTemplate = "Student";
        auto& settings = Service<Dicom::Networking::SharedScanSettings>();
        settings.groupTimeoutInSeconds = groupTimeout;
        settings.groupKeepAliveInterval = keepAlive;
        // Either an address that the test has set, at which sharing must fail, or the fixture's
        // own service.
        const auto factory =
            unreachable ? std::make_shared<Services::SharedDataControllerClientFactory>(*unreachable) : Factory();
        // The member's clients share the one entry made here. It is copied into the lambda, and
        // the copy leads to the same counters as the entry in the deque.
        settings.sharedDataClients = [factory, downloads = downloads.emplace_back()] {
            return std::make_unique<CountingClient>(factory->Create(), downloads);
        };
    }
    // Trusts the certificate of the fixture's own service. Tests also use it to ask the service
    // directly, past the room, whether a block is still there.
    std::shared_ptr<Services::SharedDataControllerClientFactory> Factory() const {
        return std::make_shared<Services::SharedDataControllerClientFactory>(
            Services::SharedDataControllerClientFactory::Setup{
                .address = fmt::format("127.0.0.1:{}", service.CallPort()), .authority = service.Tls().device});
    }

    static Dicom::Networking::NetworkDicomModuleProvider& Sharing(const Member& member) {
        return member.The<Dicom::Networking::NetworkDicomModuleProvider>();
    }
    // The member's own modules. Reading here shows what has really arrived at that member, and a
    // change made here is not sent to the room.
    static ::Modules::ModuleProvider& Local(const Member& member) {
        return member.The<::Modules::NetworkModuleProviderFactory>().ModuleProvider();
    }
    // The modules that pass a change through the room. GetModule gives null here while sharing has
    // not come about, as when no service can be reached.
    static ::Modules::ModuleProvider& Shared(const Member& member) {
        return member.The<::Modules::NetworkModuleProviderFactory>().NetworkModuleProvider();
    }
    static std::vector<Dicom::VolumeRef> Volumes(const Member& member) {
        return Local(member).GetModule<IDicomSceneManager>()->GetAllInstances();
    }
    // Gives the id and not the volume, since each member has its own instance of a scan and just
    // the ids can be compared between members. Without a focus it is empty.
    static std::string Focused(const Member& member) {
        const Dicom::VolumeRef volume = Local(member).GetModule<IFocusModule>()->FocusedObject();
        return volume ? volume->InstanceId() : "";
    }
    void AwaitLoaded(const Member& member) {
        RunUntil([&] { return Sharing(member).Loaded(); });
    }
    /// Steps one member while the others wait, until it holds or for at most 10 s of real time, as the service and the
    /// transport count it.
    static bool RunAlone(const Member& member, const std::function<bool()>& until) {
        // The limit is real time although each step advances the world by 20 ms, so the number of
        // steps depends on how fast they run.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds{10};
        while (!until() && std::chrono::steady_clock::now() < limit) member.world->Step(std::chrono::milliseconds{20});
        // Asked once more after the loop, so the result tells whether the condition holds and not
        // whether time ran out.
        return until();
    }
    // Steps a fixed number of frames, for when nothing visible tells that a message has gone out.
    static void RunAlone(const Member& member, int frames) {
        for (int frame = 0; frame < frames; ++frame) member.world->Step(std::chrono::milliseconds{20});
    }
    /// Two of the room's volumes, the first of them focused.
    void ShowTwo(const Member& host, std::uint16_t seed) {
        // The second gets the next seed, so the two have different contents and series ids. Each
        // is awaited before the next is added, which fixes their order in the room.
        for (const std::uint16_t each : {seed, std::uint16_t(seed + 1)})
            Await(Shared(host).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(Volume(2, each), {}, {}));
        Await(Shared(host).GetModule<IFocusModule>()->SetFocusedObject(Volumes(host)[0], {}));
    }
    // Steps all members until the task is done, as an answer needs the others' frames too.
    // Result() throws what the task failed with, so tests can expect exceptions of the Await
    // itself.
    template <class T>
    T Await(Task<T> task) {
        RunUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }
    /// The host gives the next member an observer's player.
    Member& Observer(const Member& host) {
        // The template is changed around the join alone, so that whoever joins later is a student
        // again.
        host.Manager().GetSettings().playerTemplate = "Watcher";
        Member& member = Join();
        host.Manager().GetSettings().playerTemplate = "Student";
        return member;
    }

    /// The component on the node of that name in the member's scene.
    template <class T>
    static T& Named(const Member& member, std::string_view name) {
        // Throws if there is none, so a renamed control fails the test by name instead of through
        // a null reference.
        for (const Ref<T>& each : member.All<T>())
            if (each->GetNode().Name() == name) return *each;
        throw std::runtime_error(fmt::format("Nothing is called {}", name));
    }

    // Furnish reads these, so a changed value counts just for members made after it.
    int groupTimeout = 60, keepAlive = 15'000;
    /// The scene has the scan browser and controls too.
    bool withControls = false;
    /// Where the members look for the service, if not at the test's own.
    std::optional<Services::SharedDataControllerClientFactory::Setup> unreachable;
    // In the order in which members were furnished: the host, then those who joined.
    std::deque<Downloads> downloads;
    // Declared before the service, so it is made first and removed last, after the service that
    // keeps its data in it has gone.
    Testing::TemporaryFolder serviceFolder;
    Services::ServiceHost service;
};

TEST_F(ScanRoom, AStudentsVolumeAppearsOnceOnEveryMemberAndALateJoinerGetsTheHostsView) {
    Member& host = Host();
    AwaitLoaded(host);
    Member& student = Join();
    AwaitLoaded(student);

    // Over 9,000,000 bytes, so it goes up in two chunks.
    const auto scan = Volume(18, 1);
    std::vector<int> told;
    // The callback writes into a local vector, which is sound because Await does not return before
    // the task has ended.
    const std::string id = Await(Shared(student).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(
        scan, [&](int percent) { told.push_back(percent); }, {}));
    // Told in the frames, which may see both chunks go in one.
    ASSERT_THAT(told, testing::Not(testing::IsEmpty()));
    EXPECT_EQ(told.back(), 100);
    // Sorted and without equal neighbours means strictly rising: 50, 100 would pass, 50, 50, 100
    // would not.
    EXPECT_TRUE(std::ranges::is_sorted(told) && std::ranges::adjacent_find(told) == told.end());
    // The student's task ends without waiting for the host's download, so the host has to be
    // waited for separately.
    RunUntil([&] { return Volumes(host).size() == 1; });
    for (const Member* member : {&host, &student}) {
        ASSERT_EQ(Volumes(*member).size(), 1u);
        const auto& volume = *Volumes(*member).front();
        EXPECT_EQ(volume.InstanceId(), id);
        // The same number on both members, which finds the same object on either side, unlike the
        // volume references themselves.
        EXPECT_EQ(volume.Id(), 10001u);
        EXPECT_TRUE(std::ranges::equal(volume.Dicom3dData()->pixelData.Words(), scan->pixelData.Words()));
    }
    // The uploader has the scan already, so it must use its own and leave the one download to the
    // host.
    EXPECT_EQ(*downloads[1].count, 0) << "the uploader downloaded its own volume";
    EXPECT_EQ(*downloads[0].count, 1);

    // The host's view, in colour, with a window of its own, moved and with a slice plane.
    const Dicom::VolumeRef first = Volumes(host).front();
    Await(Shared(host).GetModule<IColoringModule>()->SetColoringMode(first, ColoringMode::Color, {}));
    Await(Shared(host).GetModule<IWindowingModule>()->SetVisibilityWindow(first, 0.3f, 0.6f, {}));
    Await(Shared(host).GetModule<ISliceModule>()->SetSliceEnabled(first, true, {}));
    Await(Shared(host).GetModule<IFocusModule>()->SetFocusedObject(first, {}));
    // The size before the enlargement in the next line; the joiner's size and the original size
    // are both measured against it.
    const float made = first->Transform().Scale().x;
    first->Transform().SetPosition({0.4f, 1.2f, 0.3f}).SetLocalScale(3.f * first->Transform().LocalScale());
    Settle();
    const auto studentVolume = Volumes(student).front();
    // Read from the student's own modules, so these pass only if the host's changes have travelled
    // through the room.
    EXPECT_EQ(Local(student).GetModule<IColoringModule>()->GetColoringMode(studentVolume), ColoringMode::Color);
    EXPECT_EQ(Local(student).GetModule<IWindowingModule>()->GetWindowingData(studentVolume),
              (WindowingData{0.3f, 0.6f}));
    EXPECT_TRUE(Local(student).GetModule<ISliceModule>()->GetSliceEnabled(studentVolume));
    EXPECT_EQ(Local(student).GetModule<IFocusModule>()->FocusedObject(), studentVolume);
    const auto plane = Local(student).GetModule<ISliceModule>()->SlicePlane(studentVolume);
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->Parts().grabableItemBehaviour->Id(), 11001u);

    // Two changes at once end everywhere as the room ordered them, on their senders too.
    for (int round = 0; round < 4; ++round) {
        const bool hostFirst = round % 2 == 0;
        // The two ask for different modes and swap them each round: in round 0 the host asks for
        // greyscale and the student for colour, in round 1 the reverse. Which of them wins is left
        // open; the check is that both members end with the same.
        const auto mode = [&](bool host) { return host == hostFirst ? ColoringMode::Greyscale : ColoringMode::Color; };
        const auto fromStudent =
            Shared(student).GetModule<IColoringModule>()->SetColoringMode(studentVolume, mode(false), {});
        const auto fromHost = Shared(host).GetModule<IColoringModule>()->SetColoringMode(first, mode(true), {});
        RunUntil([&] { return fromStudent.IsCompleted() && fromHost.IsCompleted(); });
        Settle();
        EXPECT_EQ(Local(host).GetModule<IColoringModule>()->GetColoringMode(first),
                  Local(student).GetModule<IColoringModule>()->GetColoringMode(studentVolume))
            << "round " << round;
    }

    const auto second = Volume(2, 2);
    Await(Shared(host).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(second, {}, {}));
    // Joins after the views were set, so it has seen none of the changes and must get them from
    // the host's answer.
    Member& late = Join();
    AwaitLoaded(late);
    ASSERT_EQ(Volumes(late).size(), 2u);
    EXPECT_EQ(Volumes(late)[0]->Id(), 10001u);
    EXPECT_EQ(Volumes(late)[1]->Id(), 10002u);
    const auto lateFirst = Volumes(late)[0];
    // Compared with the host and not with a fixed mode, since the rounds above leave open which
    // colouring came last.
    EXPECT_EQ(Local(late).GetModule<IColoringModule>()->GetColoringMode(lateFirst),
              Local(host).GetModule<IColoringModule>()->GetColoringMode(first));
    EXPECT_EQ(Local(late).GetModule<IWindowingModule>()->GetWindowingData(lateFirst),
              Local(host).GetModule<IWindowingModule>()->GetWindowingData(first));
    EXPECT_EQ(Local(late).GetModule<IFocusModule>()->FocusedObject(), lateFirst);
    EXPECT_THAT(lateFirst->Transform().Position(), Testing::Near(Vec3(0.4f, 1.2f, 0.3f)));
    EXPECT_NEAR(lateFirst->Transform().Scale().x, 3 * made, 1e-4f);
    // Its size at home, which bounds how far two hands enlarge it, is the one that it was made with, everywhere.
    for (const Dicom::VolumeRef& volume : {first, lateFirst})
        EXPECT_NEAR(volume->OriginalTransform().scale.x, made, 1e-4f);
    EXPECT_TRUE(Local(late).GetModule<ISliceModule>()->GetSliceEnabled(lateFirst));

    // A view that names a volume that has gone meanwhile still applies to the others.
    DicomModel view = Local(late).GetModule<IDicomModelLoader>()->GetModel();
    const std::string lateSecond = Volumes(late)[1]->InstanceId();
    // The unknown id stands first, so a loader that stopped at it would leave the second volume as
    // it was. That volume had been given neither colour nor window before.
    view.coloringModeData = {{"gone", ColoringMode::Color}, {lateSecond, ColoringMode::Color}};
    view.windowingData = {{"gone", {0.1f, 0.2f}}, {lateSecond, {0.2f, 0.4f}}};
    Await(Local(late).GetModule<IDicomModelLoader>()->LoadModel(view, {}));
    EXPECT_EQ(Local(late).GetModule<IColoringModule>()->GetColoringMode(Volumes(late)[1]), ColoringMode::Color);
    EXPECT_EQ(Local(late).GetModule<IWindowingModule>()->GetWindowingData(Volumes(late)[1]),
              (WindowingData{0.2f, 0.4f}));
}

} // namespace

namespace {

TEST_F(ScanRoom, AnObserverSeesTheVolumesButChangesNothingAndARemovalReachesEveryoneAndTheService) {
    Member& host = Host();
    AwaitLoaded(host);
    Member& student = Join();
    AwaitLoaded(student);
    const std::string id =
        Await(Shared(student).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(Volume(2, 3), {}, {}));
    Member& observer = Observer(host);
    AwaitLoaded(observer);
    ASSERT_EQ(Volumes(observer).size(), 1u);
    // Adding waits for the student alone, and the host may still be downloading.
    RunUntil([&] { return Volumes(host).size() == 1; });

    const Dicom::VolumeRef watched = Volumes(observer).front();
    const auto windowOf = [](const Member& member) {
        return Local(member).GetModule<IWindowingModule>()->GetWindowingData(Volumes(member).front());
    };
    // Taken before the attempts and in the order in which the loop below goes through the members.
    const auto windows = std::vector{windowOf(host), windowOf(student), windowOf(observer)};
    // True just for a refusal with that very text. A change that goes through gives false, and an
    // exception of another type is not caught and fails the test.
    const auto refused = [&](Task<> change) {
        RunUntil([&] { return change.IsCompleted(); });
        try {
            change.Result();
            return false;
        } catch (const ::Networking::RequestRefused& error) {
            return std::string_view(error.what()) == "Client is not authorized for this request";
        }
    };
    EXPECT_TRUE(refused(Shared(observer).GetModule<IWindowingModule>()->SetVisibilityWindow(watched, 0.1f, 0.2f, {})));
    EXPECT_TRUE(
        refused(Shared(observer).GetModule<IColoringModule>()->SetColoringMode(watched, ColoringMode::Color, {})));
    EXPECT_TRUE(refused(Shared(observer).GetModule<IDicomSceneManager>()->RemoveAndDestroyInstance(id, {})));
    Settle();
    for (int index = 0; const Member* member : {&host, &student, &observer}) {
        ASSERT_EQ(Volumes(*member).size(), 1u);
        // The index advances with the member, so each window is compared with the same member's
        // earlier one.
        EXPECT_EQ(windowOf(*member), windows[index++]);
        EXPECT_EQ(Local(*member).GetModule<IColoringModule>()->GetColoringMode(Volumes(*member).front()),
                  ColoringMode::Greyscale);
    }
    // Asks the service itself: a refused removal must leave the block in place as well as the
    // volumes.
    const auto reader = Factory()->Create();
    EXPECT_NO_THROW(Await(reader->GetData(id)));

    // Unknown to the room: nothing is asked of anyone.
    EXPECT_THROW(Await(Shared(student).GetModule<IDicomSceneManager>()->RemoveAndDestroyInstance("elsewhere", {})),
                 std::invalid_argument);
    Await(Shared(student).GetModule<IDicomSceneManager>()->RemoveAndDestroyInstance(id, {}));
    RunUntil([&] { return Volumes(host).empty() && Volumes(observer).empty(); });
    EXPECT_TRUE(Volumes(student).empty());
    // The block goes after the table's entry, without anyone waiting for it.
    const auto gone = [&] {
        // Each try starts a new download, as a finished one says nothing about the present. An
        // error of the service means that the block has gone; a successful read means that the
        // caller has to try again.
        Task<std::shared_ptr<const Bytes>> read = reader->GetData(id);
        RunUntil([&] { return read.IsCompleted(); });
        try {
            read.Result();
            return false;
        } catch (const Services::SharedDataError&) {
            return true;
        }
    };
    RunUntil(gone);
    // Someone who comes after the removal must not be given the volume from a leftover entry.
    Member& late = Join();
    AwaitLoaded(late);
    EXPECT_TRUE(Volumes(late).empty());
}

TEST_F(ScanRoom, ARequestThatAsksWhatCannotBeIsRefusedAtOnce) {
    Member& host = Host();
    AwaitLoaded(host);
    Member& student = Join();
    AwaitLoaded(student);
    const std::string id =
        Await(Shared(student).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(Volume(2, 4), {}, {}));
    RunUntil([&] { return Volumes(host).size() == 1; });
    // The tests call the dispatcher directly, so that the requests reach the room without passing
    // through the modules first.
    auto& dispatcher = student.The<DICOM::Networking::NetworkDicomSceneDispatcher>();
    // Functions and not tasks, so each request is sent in its own turn of the loop and under its
    // own trace.
    const std::pair<const char*, std::function<Task<>()>> cases[] = {
        {"an empty id", [&] { return WithoutResult(dispatcher.AddInstanceId("", {})); }},
        {"a taken id", [&] { return WithoutResult(dispatcher.AddInstanceId(id, {})); }},
        {"a window that is no number", [&] { return dispatcher.SetVisibilityWindow(id, NAN, 1, {}); }},
        {"an unknown colouring", [&] { return dispatcher.SetColoringMode(id, ColoringMode(7), {}); }}};
    for (const auto& [what, request] : cases) {
        SCOPED_TRACE(what);
        EXPECT_THROW(Await(request()), ::Networking::RequestRefused);
    }
    // After four refusals the room must be as before: one volume, still in greyscale.
    Settle();
    ASSERT_EQ(Volumes(host).size(), 1u);
    EXPECT_EQ(Local(host).GetModule<IColoringModule>()->GetColoringMode(Volumes(host).front()),
              ColoringMode::Greyscale);
}

TEST_F(ScanRoom, TheViewThatAVolumeWasGivenWhileAMemberDownloadedItIsTheirsAsItArrives) {
    Member& host = Host();
    AwaitLoaded(host);
    Member& student = Join();
    AwaitLoaded(student);
    *downloads[0].held = true;
    // This ends although the host's download is held, since adding does not wait for the other
    // members to have the volume.
    const std::string id =
        Await(Shared(student).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(Volume(2, 5), {}, {}));
    const Dicom::VolumeRef scan = Volumes(student).front();
    Await(Shared(student).GetModule<IColoringModule>()->SetColoringMode(scan, ColoringMode::Color, {}));
    Await(Shared(student).GetModule<IWindowingModule>()->SetVisibilityWindow(scan, 0.2f, 0.7f, {}));
    Await(Shared(student).GetModule<IFocusModule>()->SetFocusedObject(scan, {}));
    Settle();
    // Makes sure that the host still lacks the volume after it has heard of the changes. Otherwise
    // they would simply have been applied to a volume that was there.
    ASSERT_TRUE(Volumes(host).empty());

    *downloads[0].held = false;
    RunUntil([&] { return Volumes(host).size() == 1; });
    Settle();
    // The host's own instance, since the student's reference means nothing in the host's modules.
    const Dicom::VolumeRef hosts = Volumes(host).front();
    EXPECT_EQ(Local(host).GetModule<IColoringModule>()->GetColoringMode(hosts), ColoringMode::Color);
    EXPECT_EQ(Local(host).GetModule<IWindowingModule>()->GetWindowingData(hosts),
              Local(student).GetModule<IWindowingModule>()->GetWindowingData(scan));
    EXPECT_EQ(Local(host).GetModule<IFocusModule>()->FocusedObject(), hosts);
}

TEST_F(ScanRoom, AVolumeRemovedWhileItDownloadsNeverComes) {
    Member& host = Host();
    AwaitLoaded(host);
    Member& student = Join();
    AwaitLoaded(student);
    // Not awaited, because the test has to act between the room's entry for the volume and the end
    // of its download. Eighteen slices make that gap long enough to hit.
    Task<std::string> shared =
        Shared(student).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(Volume(18, 4), {}, {});
    // The host's table lists a volume as soon as the room knows of it, before any voxels have
    // arrived.
    const auto& table = host.The<DICOM::Networking::NetworkDicomSceneDispatcher>();
    RunUntil([&] { return table.GetInstances().size() == 1; });
    ASSERT_TRUE(Volumes(host).empty()) << "the download was too quick for this test";
    // The id comes from the table, as the host has no instance yet to ask for it.
    Await(Shared(host).GetModule<IDicomSceneManager>()->RemoveAndDestroyInstance(
        table.GetInstances().front().instanceId, {}));
    // The wait for the adding has to end, with or without an id, so its result is not looked at.
    RunUntil([&] { return shared.IsCompleted(); });
    // Gives a download that was still under way the time to arrive and wrongly put the volume
    // back.
    RunFrames(100);
    EXPECT_TRUE(Volumes(host).empty());
    EXPECT_TRUE(Volumes(student).empty());
}

TEST_F(ScanRoom, ARoomOlderThanItsGroupsTimeOutStillServesAJoinerAndAMemberMayLeaveDuringAnUpload) {
    // The group would lapse after 2 s unless it is kept alive, and the room then runs for 5 s. The
    // joiner gets the volume only if the keep-alive calls reach the service in time.
    groupTimeout = 2;
    keepAlive = 400;
    Member& host = Host();
    AwaitLoaded(host);
    const std::string id =
        Await(Shared(host).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(Volume(2, 5), {}, {}));
    // Measured in real time, because the service counts the time-out by its own clock and not by
    // the frames.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         std::chrono::steady_clock::now() < end;)
        RunFrames();
    Member& late = Join();
    AwaitLoaded(late);
    ASSERT_EQ(Volumes(late).size(), 1u);
    EXPECT_EQ(Volumes(late).front()->InstanceId(), id);

    // Big enough for the upload to be still running after two frames, when the member leaves.
    Task<std::string> leaving =
        Shared(late).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(Volume(18, 6), {}, {});
    RunFrames(2);
    late.Manager().Stop();
    // Leaving must end the task rather than let it wait for ever. Which error it ends with is left
    // open.
    RunUntil([&] { return leaving.IsCompleted(); });
    EXPECT_ANY_THROW(leaving.Result());
    // The world goes after its task has ended, and the host must go on with just the volume that
    // it had.
    late.world.reset();
    Settle();
    EXPECT_EQ(Volumes(host).size(), 1u);
}

TEST_F(ScanRoom, WithoutATrustedServiceTheRoomGoesOnAndAnImportHasNothingToShareThrough) {
    Testing::TemporaryFolder otherFolder;
    // A second service with a certificate of its own. Its authority does not vouch for the
    // fixture's service, which makes the second case below: someone answers but cannot be
    // verified.
    const Services::ServiceHost stranger({.listenAddress = "127.0.0.1",
                                          .callPort = 0,
                                          .matchmaking = false,
                                          .time = false,
                                          .relay = false,
                                          .voice = false,
                                          .dataFolder = otherFolder.Path(),
                                          .names = {"127.0.0.1"}});
    const int silent = SilentPort();
    for (const auto& [what, address, authority] :
         {std::tuple("down", fmt::format("127.0.0.1:{}", silent), service.Tls().device),
          std::tuple("untrusted", fmt::format("127.0.0.1:{}", service.CallPort()), stranger.Tls().device)}) {
        SCOPED_TRACE(what);
        // Set before Host(), as Furnish copies it into the member's client factory. The time-out
        // of 2 s lies within the 3 s that the room runs below.
        unreachable = Services::SharedDataControllerClientFactory::Setup{
            .address = address, .authority = authority, .requestTimeout = std::chrono::seconds(2)};
        Member& host = Host();
        Member& student = Join();
        // The developer's loader of a scan finds no scene to put it in.
        Testing::TemporaryFolder scan;
        for (int i = 0; i < 2; ++i)
            DicomTesting::TestSlice{.position = fmt::format("0\\0\\{}", i)}.Write(scan / fmt::format("{}.dcm", i));
        host.The<::Modules::NetworkModuleProviderFactory>().GetNode().Add<Dicom::Utilities::DebugDicomLoader>(
            {.path = scan.Path(), .networkModuleProviderFactory = host.The<::Modules::NetworkModuleProviderFactory>()});
        // Longer than a call's time-out, and than the loader's wait.
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
             std::chrono::steady_clock::now() < end;)
            RunFrames();
        // Without a group of data there is nothing to share through, so the module is absent and
        // callers have to check for null.
        EXPECT_FALSE(Shared(student).GetModule<IDicomSceneManager>());
        EXPECT_TRUE(Volumes(host).empty());
        EXPECT_TRUE(Sharing(host).SharedDataGroupId().empty());
        // The room's own connection does not depend on the data service and has to survive its
        // failure.
        EXPECT_TRUE(student.Manager().GetClient()->IsConnected());
        // The student goes before the host, and both before the next case builds its room anew.
        student.world.reset();
        host.world.reset();
    }
}

} // namespace

namespace {

TEST_F(ScanRoom, WithoutASharingServiceTheScanControlsSayWhyAndLeaveTheScanAsItIs) {
    withControls = true;
    unreachable =
        Services::SharedDataControllerClientFactory::Setup{.address = fmt::format("127.0.0.1:{}", SilentPort()),
                                                           .authority = service.Tls().device,
                                                           .requestTimeout = std::chrono::seconds(2)};
    // AwaitLoaded is not called here, as sharing will not come about with this service.
    Member& host = Host();
    // A scan in the scene, as one that was open before the room began.
    Await(Local(host).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(Volume(2, 7), {}, {}));
    const Dicom::VolumeRef volume = Volumes(host).front();
    Await(Local(host).GetModule<IFocusModule>()->SetFocusedObject(volume, {}));
    RunFrames(3);
    // The rest of the test depends on this: with a shared module present the controls would work
    // and say nothing.
    ASSERT_FALSE(Shared(host).GetModule<IWindowingModule>());

    // Each control is used once without awaiting anything, as a user would; the three frames below
    // let their handlers finish.
    Named<Views::UI::InteractiveMenuButton>(host, "Lung").OnClick();
    Named<Views::UI::InteractiveMenuToggle>(host, "Colour").OnClick();
    Named<Views::UI::InteractiveMenuToggle>(host, "Cut").OnClick();
    Named<Ui::RangeSlider>(host, "Window").SetValues({0.2f, 0.4f});
    Named<Views::UI::InteractiveMenuButton>(host, "Remove").OnClick();
    RunFrames(3);
    ASSERT_THAT(Volumes(host), testing::ElementsAre(volume));
    // No value at all, which differs from a window of 0 to 1: none was ever set.
    EXPECT_EQ(Local(host).GetModule<IWindowingModule>()->GetWindowingData(volume), std::nullopt);
    EXPECT_EQ(Local(host).GetModule<IColoringModule>()->GetColoringMode(volume), ColoringMode::Greyscale);
    EXPECT_FALSE(Local(host).GetModule<ISliceModule>()->GetSliceEnabled(volume));
    // The panel shows the scan as it is, and says why.
    EXPECT_EQ(Named<Ui::RangeSlider>(host, "Window").Values(), (Ui::ValueRange{0, 1}));
    EXPECT_FALSE(Named<Views::UI::InteractiveMenuToggle>(host, "Colour").IsOn());
    EXPECT_FALSE(Named<Views::UI::InteractiveMenuToggle>(host, "Cut").IsOn());
    EXPECT_THAT(host.The<InfoBubleHandler>().TextBubble().GetText(), testing::HasSubstr("Scans cannot be shared"));
}

} // namespace

namespace {

TEST_F(ScanRoom, AnImportThatTheRoomAnswersLateSaysSoAndAppearsWhenTheRoomTakesIt) {
    withControls = true;
    Member& host = Host();
    AwaitLoaded(host);
    Member& student = Join();
    AwaitLoaded(student);
    const Testing::TemporaryFolder scan;
    for (int i = 0; i < 2; ++i)
        DicomTesting::TestSlice{.position = fmt::format("0\\0\\{}", i)}.Write(scan / fmt::format("{}.dcm", i));
    // Importing reads the files; the scan is offered to the room by the click that follows.
    Await(student.The<SeriesImportPanel>().Import(scan.Path()));
    Named<Views::UI::InteractiveMenuButton>(student, "View in 3D").OnClick();
    // The host is silent for longer than the student waits.
    const auto said = [&] {
        return student.The<InfoBubleHandler>().TextBubble().GetText().find("has not answered") != std::string::npos;
    };
    // Steps just the student, so the host cannot answer. At 20 ms a frame, 3000 frames are at most
    // 60 s of simulated time, and the loop ends as soon as the message shows.
    for (int frame = 0; frame < 3000 && !said(); ++frame) RunAlone(student, 1);
    ASSERT_TRUE(said());
    EXPECT_TRUE(Volumes(student).empty());
    // Now the host is stepped again and takes the request that was waiting, so the message did not
    // mean that the import was given up.
    RunUntil([&] { return Volumes(student).size() == 1 && Volumes(host).size() == 1; });
}

TEST_F(ScanRoom, AChangeOfColouringCarriesTheWindowOverIntoTheOtherRange) {
    Member& host = Host();
    AwaitLoaded(host);
    // Of a CT from -1024 to 3071: in colour the window's ends are shares of -1000 to 1000.
    Await(Shared(host).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(Volume(2, 8), {}, {}));
    const Dicom::VolumeRef volume = Volumes(host).front();
    const auto windowing = Shared(host).GetModule<IWindowingModule>();
    const auto colouring = Shared(host).GetModule<IColoringModule>();
    // Throws if the volume has no window, so a lost window fails the test as well as a wrong one.
    const auto window = [&] { return Local(host).GetModule<IWindowingModule>()->GetWindowingData(volume).value(); };
    Await(windowing->SetVisibilityWindow(volume, 0.25f, 0.5f, {}));
    Await(colouring->SetColoringMode(volume, ColoringMode::Color, {}));
    // The word range is 4095 wide: -1024 + 0.25 * 4095 = -0.25, and (-0.25 + 1000) / 2000 =
    // 0.499875. The upper end gives 1023.5, so 2023.5 / 2000 = 1.01175, which is beyond the range.
    EXPECT_NEAR(window().min, 0.499875f, 1e-6f);
    EXPECT_EQ(window().max, 1) << "1.01175, held at the end";
    Await(windowing->SetVisibilityWindow(volume, 0.4f, 0.6f, {}));
    Await(colouring->SetColoringMode(volume, ColoringMode::Greyscale, {}));
    // The way back: 0.4 in colour is -1000 + 0.4 * 2000 = -200, and (-200 + 1024) / 4095 =
    // 0.201221. In the same way 0.6 is 200, and 1224 / 4095 = 0.298901.
    EXPECT_NEAR(window().min, 0.201221f, 1e-6f);
    EXPECT_NEAR(window().max, 0.298901f, 1e-6f);
}

} // namespace

namespace {

TEST_F(ScanRoom, AChangeWhoseWaitIsGivenUpIsStillMadeAlikeOnEveryMember) {
    Member& host = Host();
    AwaitLoaded(host);
    Member& student = Join();
    AwaitLoaded(student);
    Await(Shared(host).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(Volume(2, 9), {}, {}));
    RunUntil([&] { return Volumes(student).size() == 1; });
    const auto windowOf = [](const Member& member) {
        return Local(member).GetModule<IWindowingModule>()->GetWindowingData(Volumes(member).front());
    };

    CancellationSource waiting;
    // The request is made by this call, before the cancel below, and no frame runs in between.
    Task<> change = Shared(student).GetModule<IWindowingModule>()->SetVisibilityWindow(Volumes(student).front(), 0.2f,
                                                                                       0.3f, waiting.Token());
    waiting.Cancel();
    // The room has it, so the sender makes it too when the answer comes, though nobody waits for it any more.
    RunUntil([&] { return windowOf(host) == WindowingData{0.2f, 0.3f}; });
    Settle();
    // The student gave up waiting, yet its own volume must change too. Otherwise it would differ
    // from the room from then on.
    EXPECT_EQ(windowOf(student), (WindowingData{0.2f, 0.3f}));
    ASSERT_TRUE(change.IsCompleted());
    // The caller hears of the cancel although the change was made, so this exception does not mean
    // that nothing happened.
    EXPECT_THROW(change.Result(), OperationCancelled);
}

TEST_F(ScanRoom, AVolumeWhoseAddingOrRemovalIsGivenUpIsStillAddedOrRemovedOnEveryMember) {
    Member& host = Host();
    AwaitLoaded(host);
    Member& student = Join();
    AwaitLoaded(student);
    const auto& table = host.The<DICOM::Networking::NetworkDicomSceneDispatcher>();

    // Given up after the room has taken it in, before the student has heard so.
    CancellationSource adding;
    const Task<std::string> added =
        Shared(student).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(Volume(2, 11), {}, adding.Token());
    // The host stands still while the student uploads, so the room cannot answer yet.
    ASSERT_TRUE(RunAlone(student, [&] { return *downloads[1].uploaded == 1; }));
    // The upload's end is visible in the counter, but the request to the room that follows it is
    // not; ten frames let it go out.
    RunAlone(student, 10);
    // Now the host alone takes the volume into its table. The student is not stepped, so it has
    // not heard the answer when the cancel comes.
    ASSERT_TRUE(RunAlone(host, [&] { return table.GetInstances().size() == 1; }));
    adding.Cancel();
    // Whether the wait ends with the answer or with the cancel, the room has the volume, and so has everyone.
    RunUntil([&] { return added.IsCompleted(); });
    RunUntil([&] { return Volumes(host).size() == 1 && Volumes(student).size() == 1; });

    const std::string id = Volumes(student).front()->InstanceId();
    CancellationSource removing;
    const Task<> removed =
        Shared(student).GetModule<IDicomSceneManager>()->RemoveAndDestroyInstance(id, removing.Token());
    // Cancelled before any frame has run, so the wait ends first and the removal afterwards.
    removing.Cancel();
    RunUntil([&] { return Volumes(host).empty(); });
    Settle();
    EXPECT_TRUE(Volumes(student).empty());
    EXPECT_THROW(removed.Result(), OperationCancelled);
    // Nobody will ask for its block again.
    const auto reader = Factory()->Create();
    // The removal's caller has given up, but the block must still be deleted from the service.
    // Each try reads it again until the service reports an error.
    RunUntil([&] {
        Task<std::shared_ptr<const Bytes>> read = reader->GetData(id);
        RunUntil([&] { return read.IsCompleted(); });
        try {
            read.Result();
            return false;
        } catch (const Services::SharedDataError&) {
            return true;
        }
    });
}

} // namespace

namespace {

// A joiner takes the host's view some frames after the answer has come, and what the room says right after the answer
// is newer than it.
TEST_F(ScanRoom, AChangeThatFollowsAJoinersViewAtOnceIsNotUndoneByIt) {
    Member& host = Host();
    AwaitLoaded(host);
    // Leaves the focus on the first volume, so the later change to the second can be told apart.
    ShowTwo(host, 11);

    // Connects by hand instead of through Join, to stop at a chosen moment before the joiner has
    // loaded.
    Member& late = AddMember();
    late.Manager().StartClient();
    // The factory is looked for first, because Volumes reads through it and it comes with the
    // scene.
    RunUntil([&] { return !late.All<::Modules::NetworkModuleProviderFactory>().empty() && Volumes(late).size() == 2; });
    // It asks for the view, and the host answers, and then changes the focus, before the joiner hears either.
    RunAlone(late, 5);
    // One frame, in which the host answers with the first volume still in focus. A second would
    // not hurt the answer, but the change below is meant to follow it at once.
    RunAlone(host, 1);
    const std::string second = Volumes(host)[1]->InstanceId();
    const Task<> change = Shared(host).GetModule<IFocusModule>()->SetFocusedObject(Volumes(host)[1], {});
    // The joiner is not stepped meanwhile, so the older view and the newer focus both wait for it
    // and are heard close together.
    ASSERT_TRUE(RunAlone(host, [&] { return Focused(host) == second; }));
    // If the view were applied last, the joiner would end with the first volume in focus.
    AwaitLoaded(late);
    Settle();
    EXPECT_EQ(Focused(late), second);
    EXPECT_TRUE(change.IsCompleted());
}

// The host answers a joiner with its own view, which may not have taken in yet what the room has already told the
// joiner: a student's change that the host passed on as the joiner's question came.
TEST_F(ScanRoom, AChangeThatAJoinerHeardBeforeTheHostsViewHadTakenItInIsNotUndoneByIt) {
    Member& host = Host();
    AwaitLoaded(host);
    Member& student = Join();
    AwaitLoaded(student);
    ShowTwo(host, 13);
    const std::string first = Volumes(host)[0]->InstanceId(), second = Volumes(host)[1]->InstanceId();
    // The student must have both volumes and the first focus, or its change below would have
    // nothing to start from.
    RunUntil([&] { return Volumes(student).size() == 2 && Focused(student) == first; });

    Member& late = AddMember();
    late.Manager().StartClient();
    // Stops at the first volume, so the joiner has not yet got everything that it needs before it
    // asks for the view.
    RunUntil([&] { return !late.All<::Modules::NetworkModuleProviderFactory>().empty() && !Volumes(late).empty(); });
    // The student changes the focus and the joiner asks for the view, and the host hears both in one frame: it passes
    // the change on before its own client has heard it, and then answers.
    const Task<> change = Shared(student).GetModule<IFocusModule>()->SetFocusedObject(Volumes(student)[1], {});
    // Two frames send the student's change, while the host, which is not stepped, has not heard it
    // yet.
    RunAlone(student, 2);
    // The joiner gets its second volume from the service without the host's help, and the five
    // frames after it let its question go out.
    ASSERT_TRUE(RunAlone(late, [&] { return Volumes(late).size() == 2; }));
    RunAlone(late, 5);
    // In this single frame the host finds both the change and the question. Two frames could let
    // its own client hear the change first, and the case would be lost.
    RunAlone(host, 1);
    AwaitLoaded(late);
    Settle();
    // The host is checked as well, to show that the student's change was the one to stand in the
    // room.
    EXPECT_EQ(Focused(host), second);
    EXPECT_EQ(Focused(late), second);
    EXPECT_TRUE(change.IsCompleted());
}

} // namespace

namespace {
// A joiner makes the room's volumes in the room's order, whichever is ready first.
TEST_F(ScanRoom, AJoinerHasTheRoomsVolumesInTheRoomsOrder) {
    Member& host = Host();
    AwaitLoaded(host);
    // Forty slices are 40 * 512 * 512 * 2 = 20,971,520 bytes against 1,048,576 for the second
    // volume, so the second is likely to be ready first for the joiner, which must still make it
    // second.
    Await(Shared(host).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(Volume(40, 1), {}, {}));
    Await(Shared(host).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(Volume(2, 2), {}, {}));
    Member& late = Join();
    AwaitLoaded(late);
    ASSERT_EQ(Volumes(late).size(), 2u);
    EXPECT_EQ(Volumes(late)[0]->Id(), 10001u);
    EXPECT_EQ(Volumes(late)[1]->Id(), 10002u);
}
} // namespace

namespace {

using Tarvik::Dicom::Reader::Model::Series::Orientation;

/// A series of `count` slices `apart` mm apart along `step`, lying as `orientation` says.
std::shared_ptr<Dicom3dData> Scanned(const Orientation& orientation, Vec3 step, int count) {
    // DICOM separates the values of one attribute with a backslash.
    const auto text = [](Vec3 v) { return fmt::format("{}\\{}\\{}", v.x, v.y, v.z); };
    Tarvik::Dicom::Reader::Model::DicomFiles files;
    for (int i = 0; i < count; ++i)
        files.push_back(
            DicomTesting::TestSlice{.position = text(step * float(i)),
                                    .spacing = "1\\1",
                                    .orientation = text(orientation.alongRow) + "\\" + text(orientation.downColumn)}
                .Read());
    // The volume is built from sorted slices, as an import does it, so the test does not rely on
    // the order in which they were written.
    Tarvik::Dicom::Reader::Model::Series::SortSlices(files);
    return std::make_shared<Dicom3dData>(Dicom::Scene::SeriesImport::BuildVolume(files));
}

/// Where a direction in the patient points in the world, as the volume stands.
Vec3 InWorld(const Dicom::Views::IDicomVrInstance& volume, Vec3 patient) {
    // Turns a direction of the patient into the volume's own axes by projecting it onto each, then
    // applies the volume's rotation. Position and scale have no part in a direction.
    const Orientation& frame = volume.Dicom3dData()->orientation;
    // The box's axes: along the rows, up the columns and along the slices' normal.
    const Vec3 local(glm::dot(patient, frame.alongRow), -glm::dot(patient, frame.downColumn),
                     glm::dot(patient, glm::normalize(frame.Normal())));
    return volume.Transform().Rotation() * local;
}

TEST_F(ScanRoom, ATiltedOrObliqueScanStandsAsThePatientLayOnEveryMember) {
    Member& host = Host();
    AwaitLoaded(host);
    Member& student = Join();
    AwaitLoaded(student);
    // A head scanned with the gantry at -18.5 degrees, the table moving 4 mm a slice, and an oblique series.
    const float tilt = glm::radians(-18.5f);
    // The normal is (0, 0.317, 0.948), while the table moves along (0, 0, 1). The slices are
    // therefore shifted against each other and lie 4 * 0.948 = 3.79 mm apart along the normal.
    const Orientation tilted{{1, 0, 0}, {0, std::cos(tilt), std::sin(tilt)}};
    const Vec3 row = glm::normalize(Vec3(0.57f, 0.82f, 0.1f));
    // The cross product makes the column perpendicular to the row, and both have length 1, as the
    // two directions of a slice must.
    const Vec3 column = glm::normalize(glm::cross(row, glm::normalize(Vec3(-0.8f, 0.5f, 0.3f))));
    const Orientation oblique{row, column};
    // The first stack is slanted and the second runs straight along its normal, so both a shift
    // and a turn are covered.
    for (const auto& scan : {Scanned(tilted, {0, 0, 4}, 12), Scanned(oblique, 3.f * oblique.Normal(), 5)})
        Await(Shared(host).GetModule<IDicomSceneManager>()->CreateAndAddNewInstance(scan, {}, {}));
    RunUntil([&] { return Volumes(student).size() == 2; });

    for (const Member* member : {&host, &student}) {
        for (const Dicom::VolumeRef& volume : Volumes(*member)) {
            const Vec3 head = InWorld(*volume, {0, 0, 1}), left = InWorld(*volume, {1, 0, 0});
            // The patient's head may lean by at most 1 degree from the world's up, whatever way
            // the slices were taken.
            EXPECT_GT(glm::dot(head, Direction::Up), std::cos(glm::radians(1.f))) << testing::PrintToString(head);
            // Not mirrored: the patient's left, back and head turn as the world's do, once the mirror of a patient's
            // axes against the world's is taken into account.
            EXPECT_NEAR(glm::dot(glm::cross(left, InWorld(*volume, {0, 1, 0})), head), -1, 1e-4f);
        }
    }
}

} // namespace
