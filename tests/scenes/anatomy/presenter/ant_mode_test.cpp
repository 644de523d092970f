/*
 * Checks the mode that enlarges the body and its surroundings 40 times and sets the user down 30
 * units away from it. Switching takes time, so the tests ask for it through the presenter and then
 * run until the handler reports the new state. They compare what is drawn, where the player
 * stands, how far rays reach and whether teleporting is allowed, before, during and after the
 * mode. Other cases cover flying out of bounds, held items and leaving the scene midway.
 */
#include "anatomy/ant_mode/ant_mode_handler.h"
#include "anatomy/ant_mode/environment_reference_provider.h"
#include "engine/net/session.h"
#include "engine/physics/collider.h"
#include "engine/physics/nav_agent.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "support/anatomy_test.h"
#include "vr_input/interaction/grabable_interactive_item.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;
using namespace std::chrono_literals;

using Presenters::ItemView;
using Testing::Near;

namespace {

class AntModeTest : public Testing::AnatomyTest {
protected:
    AntModeTest() { LoadAnatomy(); }

    static Node& Player() { return ApplicationController::Instance()->MainPlayer()->GetNode(); }
    // Worked out from the container at the time of the call. It holds for tests that leave the
    // player at the starting place; a user who stood elsewhere arrives on another side, at the
    // same distance of 30.
    static Vec3 Entry() { return Anatomy().ContainerNode().Position() + Vec3(0, 0, 30); }
    static bool IsDrawn(std::string_view name) { return Structure(name).MeshRenderer().IsEnabled(); }
    /// For each structure, whether it is drawn and whether it catches rays.
    static auto Visibility() {
        // An ordered map keyed by id makes two results comparable whatever order the views are
        // found in.
        std::map<std::uint32_t, std::pair<bool, bool>> states;
        for (const auto& view : FindAll<ItemView>())
            states[view->Id()] = {view->MeshRenderer().IsEnabled(), view->Collider().IsEnabled()};
        return states;
    }
    // Returns only once the handler has reached the requested state, so the checks that follow
    // never look at a half-finished switch.
    void Switch(bool value) {
        Anatomy().CmdSetAntModeEnabled(value);
        RunUntil([&] { return Find<Presenters::AntModeHandler>()->AntModeEnabled() == value; });
    }
};

// Every member of a room fades in its own time: what the room hides while one is still fading out stays hidden there.
TEST_F(AntModeTest, InARoomWhatIsHiddenDuringTheFadeStaysHidden) {
    Service<NetworkSession>().SetMode(SessionMode::Client);
    const std::int32_t skull = Utilities::GetId(Structure("Skull"));
    Anatomy().SetAntModeEnabled(true, false);
    // Lets the fade begin, so that the hiding below falls between the request and the moment the
    // mode takes hold.
    RunFrames();
    Anatomy().SetHidden({skull}, true);
    RunUntil([&] { return Find<Presenters::AntModeHandler>()->AntModeEnabled(); });
    // The list must hold the skull and nothing else: structures that the mode itself stops drawing
    // may not be recorded as hidden by the user.
    EXPECT_EQ(Snapshot().HiddenItems, std::vector{skull});
}

TEST_F(AntModeTest, EnlargesAndOpensTheBodyAndLeavingRestoresExactlyWhatWasThere) {
    // Recorded before slicing and disassembling, so equality at the end means that neither of them
    // has left a trace in what is drawn or catches rays.
    const auto before = Visibility();
    const Vec3 start = Player().Position();
    Anatomy().CmdSetSliceEnabled(true);
    Anatomy().CmdSetDisassembled(Structure("Skull"), true);

    Switch(true);
    EXPECT_THAT(Anatomy().ContainerNode().Scale(), Near(Vec3(40)));
    EXPECT_THAT(Player().Position(), Near(Entry()));
    // The reach grows with the body: the normal 10 times 40 gives 400.
    EXPECT_EQ(InputSettings::Instance().MaxRaycastDistance(), 400);
    EXPECT_FALSE(InputSettings::Instance().TeleportEnabled() || Snapshot().Slice);
    // The closed skull gives way to the single bones it consists of, which is how the body is
    // opened.
    EXPECT_TRUE(IsDrawn("Frontal bone") && !IsDrawn("Skull"));

    // What is drawn is worked out again when a system changes during the mode: with the veins on,
    // the whole heart gives way, and with them off it returns.
    Await(Anatomy().SetSystemActiveAsync(Database::SystemType::Veins, true));
    EXPECT_FALSE(IsDrawn("Heart"));
    Await(Anatomy().SetSystemActiveAsync(Database::SystemType::Veins, false));
    EXPECT_TRUE(IsDrawn("Heart"));

    Anatomy().CmdSetAntModeEnabled(true); // Must not forget where the user came from.
    Switch(false);
    EXPECT_EQ(Visibility(), before);
    EXPECT_THAT(Anatomy().ContainerNode().Scale(), Near(Vec3(1)));
    EXPECT_THAT(Player().Position(), Near(start));
    EXPECT_EQ(InputSettings::Instance().MaxRaycastDistance(), 10);
    EXPECT_TRUE(InputSettings::Instance().TeleportEnabled());
}

TEST_F(AntModeTest, BeginsFacingTheBodyFromTheSideWhereTheUserStood) {
    Node& camera = ApplicationController::Instance()->MainPlayer()->PlayerCamera()->GetNode();
    const Vec3 body = Anatomy().ContainerNode().Position();
    // The user stands almost entirely on the -x side, one unit below the container, and turned to
    // a yaw of 170, so neither the side nor the direction of view matches a default by chance.
    Player().SetPosition(body + Vec3(-2, -1, 0.1f)).SetRotation(Euler(0, 170, 0));
    const Pose start = Player().GetPose();

    Switch(true);
    const Vec3 entry = Anatomy().ContainerNode().Position(), side = Player().Position() - entry;
    EXPECT_NEAR(glm::length(Vec3(side.x, 0, side.z)), 30, 0.01f);
    // Only the horizontal direction counts. (-2, 0, 0.1) stretched to a length of 30 is about
    // (-29.96, 0, 1.5), and the lower starting height must not carry over, as it would tilt this
    // vector.
    EXPECT_THAT(glm::normalize(side), Near(glm::normalize(Vec3(-2, 0, 0.1f)), 0.02f));
    // Measured at the camera, since the user's view depends on the head as well as on the player's
    // node; height is dropped because only the heading has to point at the body.
    const Vec3 sight = camera.Forward(), toBody = glm::normalize(Vec3(-side.x, 0, -side.z));
    EXPECT_THAT(glm::normalize(Vec3(sight.x, 0, sight.z)), Near(toBody));

    Switch(false);
    EXPECT_THAT(Player().Position(), Near(start.position));
    EXPECT_THAT(Player().Forward(), Near(start.rotation * Direction::Forward));
}

TEST_F(AntModeTest, AUserWhoFliesOutIsBroughtBackAlsoInAnEnvironmentThatWasLoadedMeanwhile) {
    // The trigger box is 2 units wide, so after scaling by 40 its bounds are 80 wide. It reaches
    // from y 0 to 2, which puts its middle at a height of 40, the height used for the flights
    // below.
    world->RegisterScene("Cupboard", [](Scene& scene) {
        Node& root = scene.AddNode("Cupboard");
        auto& bounds =
            root.AddChild("Bounds").Add<BoxCollider>({.center = {0, 1, 0}, .size = Vec3(2), .trigger = true});
        root.Add<EnvironmentReferenceProvider>({.environment = root, .antModeCollider = bounds});
    });
    const auto flyTo = [&](Vec3 place) {
        Player().SetPosition(place);
        RunFor(1s);
        return Player().Position();
    };
    Switch(true);
    // This point lies 50 from the container along z: within the first environment's bounds, but
    // beyond the smaller cupboard's.
    const Vec3 outsideCupboard = Entry() + Vec3(0, 0, 20);
    EXPECT_THAT(flyTo(outsideCupboard), Near(outsideCupboard));
    EXPECT_THAT(flyTo({0, 40, 500}), Near(Entry()));

    Await(world->LoadScene("Cupboard", LoadMode::Additive));
    // The handler needs frames to notice the new environment and enlarge it to match the body.
    RunFrames(2);
    EXPECT_THAT(Find<EnvironmentReferenceProvider>()->Environment().Scale(), Near(Vec3(40)));
    EXPECT_THAT(flyTo(outsideCupboard), Near(Entry()));

    const Vec3 inside = flyTo({0, 40, 5});
    // With the cupboard gone its bounds must go too: the player stays put, and a flight far out is
    // still caught by the first environment.
    Await(world->UnloadScene("Cupboard"));
    RunFor(1s);
    EXPECT_THAT(Player().Position(), Near(inside));
    EXPECT_THAT(flyTo({0, 40, 500}), Near(Entry()));
}

// The room grows around what the hands hold, a scan for one, and it must grow along, also within the bounds of two
// hands.
TEST_F(AntModeTest, WhatTheHandsHoldGrowsWithTheRoomAndShrinksBackWithIt) {
    Presenters::InteractionPresenter& interaction = *Presenters::InteractionPresenter::Instance();
    for (const bool bothHands : {false, true}) {
        SCOPED_TRACE(bothHands ? "in both hands" : "in one hand");
        Node& thing = NewNode("Thing").SetPosition({0, 1, 0.5f});
        thing.Add<BoxCollider>({.size = Vec3(0.2f)});
        // Adding the bool gives each pass its own id, 990001 and then 990002.
        auto& item = thing.Add<Views::GrabableInteractiveItem>({.id = 990001u + bothHands});
        Node &left = NewNode("Left").SetPosition({-0.1f, 1, 0.5f}),
             &right = NewNode("Right").SetPosition({0.1f, 1, 0.5f});
        interaction.CmdGrab(item, right, false, false);
        if (bothHands) {
            interaction.CmdGrab(item, left, false, false);
            // The second grab must be registered while the hands are 0.2 apart. Moving the right
            // one to 0.5 makes that 0.6, hence the scale of 3.
            RunFrames();
            right.SetPosition({0.5f, 1, 0.5f}); // Three times as far apart.
        }
        RunFrames();
        const float held = thing.Scale().x;
        // Stops the test at once on failure, because the later expectations are multiples of this
        // value.
        ASSERT_NEAR(held, bothHands ? 3 : 1, 0.01f);

        Switch(true);
        // The tolerance is one percent of the target: 40 ± 0.4 for one hand, 120 ± 1.2 for two.
        EXPECT_NEAR(thing.Scale().x, held * 40, held * 0.4f);
        Switch(false);
        EXPECT_NEAR(thing.Scale().x, held, held * 0.01f);
        // Each hand lets go before the node is destroyed, so the next pass starts with empty
        // hands.
        interaction.CmdThrow(item, right, {}, {});
        if (bothHands) interaction.CmdThrow(item, left, {}, {});
        thing.Destroy();
    }
}

TEST_F(AntModeTest, LeavingTheSceneInAntModeOrHalfWayGivesTheNextOneNormalInput) {
    // The shorter time leaves the scene during the switch, the longer one after it. Both must end
    // with the normal reach of 10, as the input settings are shared and outlast the scene.
    for (const Seconds after : {0.3s, 2.0s}) {
        Anatomy().CmdSetAntModeEnabled(true);
        RunFor(after);
        LoadAnatomy();
        RunFor(1s);
        EXPECT_EQ(InputSettings::Instance().MaxRaycastDistance(), 10);
        EXPECT_TRUE(InputSettings::Instance().TeleportEnabled());
    }
}

} // namespace
