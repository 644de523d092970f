/*
 * Checks how application-wide objects are found, created and ended: singletons that outlive their
 * scene, services looked up through the controllers, objects with a disposal hook, and a database
 * keyed by id. Most tests build a small scene or node, let frames pass where destruction or
 * loading needs them, and then ask the lookup again. Restarting the world stands for quitting,
 * after which nothing may be left over from before.
 */
#include "support/application_test.h"

#include "engine/net/session.h"
#include "foundation/objects/identifiable.h"
#include "foundation/objects/object_database.h"
#include "foundation/settings/settings_manager.h"

using namespace Engine;

namespace Testing {
namespace {

using testing::ElementsAre;

struct Lighthouse : Singleton<Lighthouse> {};
struct Buoy : Component {};

using Singletons = WorldTest;

TEST_F(Singletons, TheFirstStaysAcrossScenesAndLaterOnesGo) {
    world->RegisterScene("Coast", [](Scene& scene) { scene.AddNode("Rock").AddChild("Tower").Add<Lighthouse>(); });
    Await(world->LoadScene("Coast"));
    const auto first = Lighthouse::Instance();
    // The second load builds another lighthouse, which has to give way to the first; the frame
    // after it lets the surplus one disappear.
    Await(world->LoadScene("Coast"));
    RunFrames();
    EXPECT_THAT(FindAll<Lighthouse>(Inactive::Include), ElementsAre(first));
    // The singleton sits on a child, and its parent has survived along with it.
    EXPECT_EQ(first->GetNode().FullName(), "Rock/Tower");

    first->Destroy();
    RunFrames();
    EXPECT_FALSE(Lighthouse::Instance());
    // Once the first is destroyed the place is free again, so a newcomer is accepted.
    const Ref next = NewNode("Tower").Add<Lighthouse>();
    EXPECT_EQ(Lighthouse::Instance(), next);
    Restart();
    EXPECT_FALSE(Lighthouse::ConfirmInitialized());
}

TEST_F(Singletons, IsFoundByAnEarlierCreationHook) {
    struct Ship : Component {
        // This hook belongs to the component added first, so the lookup must find a lighthouse
        // whose own creation hook may not have run yet.
        void OnCreate() override { seen = Lighthouse::Instance(); }
        Ref<Lighthouse> seen;
    };
    Node& node = Instantiate("Coast", [](Node& coast) { coast.Add<Ship>(), coast.Add<Lighthouse>(); });
    RunFrames();
    EXPECT_TRUE(node.Get<Ship>()->seen);
}

using Locators = ApplicationTest;

TEST_F(Locators, CreateAMissingServiceOnceAndRefuseSeveral) {
    ApplicationController& controller = *ApplicationController::Instance();
    // Passing false only looks; passing true creates the missing service on the application's
    // node, and asking again returns the same one.
    EXPECT_FALSE(controller.GetSingleton<Buoy>(false));
    const auto buoy = controller.GetSingleton<Buoy>(true);
    EXPECT_EQ(&buoy->GetNode(), &ApplicationNode());
    EXPECT_EQ(controller.GetSingleton<Buoy>(true), buoy);

    NewNode("Other").Add<Buoy>();
    ExpectError("Expected exactly 1 Buoy but found 2.");
    // With two candidates the lookup reports an error and returns nothing; it neither picks one
    // nor removes any.
    EXPECT_FALSE(controller.GetSingleton<Buoy>(true));
    EXPECT_EQ(FindAll<Buoy>().size(), 2u);
}

TEST_F(Locators, FollowTheSceneAndResetItsSwitches) {
    struct Anatomy : Component, OsmiraSettings::IAntModeState {
        bool AntModeEnabled() const override { return true; }
    };
    world->RegisterScene("Main", [](Scene& scene) {
        scene.AddNode("References").Add<SceneSingletonReferences>();
        scene.AddNode("Anatomy").Add<Anatomy>();
    });
    const auto locator = OsmiraApplicationController::Instance();
    auto& switches = OsmiraSettings::InteractionSettings::Instance();
    EXPECT_FALSE(locator->SceneSingletonReferences());
    EXPECT_FALSE(locator->UiPresenter());
    EXPECT_FALSE(switches.FlyingEnabled());

    // The second round shows that the locator moves on to the new scene's object, and that a
    // switch turned off by hand is on again after each load.
    for (int load = 0; load < 2; ++load) {
        switches.SetUndoRedoEnabled(false);
        Await(world->LoadScene("Main"));
        EXPECT_EQ(locator->SceneSingletonReferences(), Find<SceneSingletonReferences>());
        EXPECT_TRUE(switches.UndoRedoEnabled());
        EXPECT_TRUE(switches.FlyingEnabled());
    }
}

TEST_F(Locators, OnlyAHostIsTheTeacher) {
    for (const auto mode : {SessionMode::Offline, SessionMode::Server, SessionMode::Client, SessionMode::Host}) {
        Service<NetworkSession>().SetMode(mode);
        // Server and client count as networking too, but neither makes the user a teacher.
        EXPECT_EQ(ApplicationController::NetworkingActive(), mode != SessionMode::Offline);
        EXPECT_EQ(OsmiraApplicationController::IsTeacher(), mode == SessionMode::Host);
    }
}

using Disposables = WorldTest;

TEST_F(Disposables, EndOnceAndInOrderWhateverTheSubclassOverrides) {
    struct Panel : DisposableBehaviour {
        explicit Panel(std::string& trace) : trace(trace) {
            // The lambdas refer to the caller's string, not to the parameter, so they may run long
            // after the constructor has returned.
            DestroyAsObservable().Subscribe([&trace] { trace += "destroyed,"; }).AddTo(Disposable());
            OnDisposeAsObservable().Subscribe([&trace] { trace += "disposed,"; }).AddTo(Disposable());
            Disposable().Add(Subscription([&trace] { trace += "ended,"; }));
        }
        // Deliberately empty and without a call to the base: the disposal must take place all the
        // same.
        void OnDestroy() override {}
        void OnDispose() override { trace += "hook,"; }
        std::string& trace;
    };
    // The strings are declared before the panels and outlive them, since the last entries are
    // written during the restart.
    std::string onDestroy, onQuit;
    NewNode("A").Add<Panel>(onDestroy).Destroy();
    NewNode("B").Add<Panel>(onQuit);
    RunFrames();
    Restart();
    EXPECT_EQ(onDestroy, "destroyed,hook,disposed,ended,");
    // On quitting, the destroyed notice is left out, but the hook and the subscriptions still end
    // once and in the same order.
    EXPECT_EQ(onQuit, "hook,disposed,ended,");
}

using ObjectDatabases = WorldTest;

TEST_F(ObjectDatabases, KeepTheFirstObjectOfAnId) {
    struct Numbered : Component, Views::IIdentifiable {
        std::uint32_t Id() const override { return 7; }
    };
    Node& node = NewNode("Things");
    const Ref seven = node.Add<Numbered>();
    // The node and its component are both listed, yet only one object ends up under the id 7.
    auto& database = node.Add<ObjectDatabase>({.objects = {node, seven}});

    // Adding to a taken id throws and leaves the first object in place, as the next two checks
    // confirm.
    EXPECT_THROW(database.Add(7, node), std::invalid_argument);
    EXPECT_EQ(database.GetObject<Views::IIdentifiable>(7), seven);
    EXPECT_EQ(database.Objects().size(), 1u);
    database.Remove(7);
    EXPECT_FALSE(database.GetObject(7));
}

} // namespace
} // namespace Testing
