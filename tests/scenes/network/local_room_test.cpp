/*
 * Runs several members of one room, each in its own world, and checks that hands, grabs, throws,
 * pulls, moves and gazes come out alike for them. A test gives a command through a member's
 * Presenter, or through its Relay to reach the network component directly, then settles and
 * compares the ball in the members' worlds. Nodes differ from world to world, so the ball is found
 * by its item id and a hand by its network id. Some tests hold back a member's changes through the
 * relay's wiring and release them in one go.
 */
#include "engine/devices/xr.h"
#include "foundation/objects/object_database.h"
#include "scenes/network/local_room.h"
#include "support/room_test.h"
#include "vr_input/interaction/grabable_interactive_item.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/network/network_controller.h"
#include "vr_input/network/network_interaction_presenter.h"
#include "vr_input/network/network_presenter.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/player/player_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

using namespace Testing;
using Item = Views::GrabableInteractiveItem;
using Networking::NetworkInteractionPresenter;
using Presenters::InteractionPresenter;
using Presenters::LocalNetworkPresenter;

namespace {

// The same number names the ball in each member's ObjectDatabase.
constexpr std::uint32_t BallId = 2;
// Where the ball lies until something moves it; the tests of refused or waiting changes compare
// with it.
const Vec3 BallHome{0, 1.25f, 0};

class LocalRoom : public RoomTest {
protected:
    void Furnish() override {
        World& world = World::Current();
        Service<Xr>().Edit() = XrState::Standing();
        Scenes::RegisterLocalRoomScenes(world);
        world.LoadScene(Scenes::OfflineSceneName);
        // The load is not awaited, so one step is run to let it go through before the member hosts
        // or joins.
        world.Step(20ms);
    }

    static Item& Ball(const Member& member) { return *member.The<ObjectDatabase>().GetObject<Item>(BallId); }
    static InteractionPresenter& Presenter(const Member& member) { return member.The<InteractionPresenter>(); }
    static NetworkInteractionPresenter& Relay(const Member& member) {
        return member.The<NetworkInteractionPresenter>();
    }
    /// A hand of `whose`, the right one unless told, as `member` has it.
    static Node& HandOf(const Member& whose, const Member& member,
                        ControllerHandedness which = ControllerHandedness::Right) {
        // The owner's world holds the hands of other members too, so the search asks for an owned
        // one with the right handedness.
        const auto hands = whose.All<NetworkController>();
        const auto right = std::ranges::find_if(hands, [which](const Ref<NetworkController>& hand) {
            return hand->IsOwned() && hand->Handedness() == which;
        });
        // If no hand matches, the index equals the size and at() throws, instead of reading past
        // the end.
        const Net::ObjectId id = hands.at(right - hands.begin())->NetworkId();
        // FindObject takes no world and looks in the current one, so the world of `member` is made
        // current first, and stays current afterwards. The hand must already be spawned there, as
        // the result is dereferenced.
        member.world->MakeCurrent();
        return *Net::FindObject(id);
    }
    static void Track(const Member& member, bool tracked) {
        member.world->Service<Xr>().Edit().Controller(Hand::Right).connected = tracked;
    }
};

TEST(InteractionWire, RecordsHaveTheirLayouts) {
    // The numbers are chosen to count up on the wire. A quaternion is built with w first, {8, 5,
    // 6, 7}, but written as x, y, z, w, which gives 5, 6, 7, 8 between the position 2 to 4 and the
    // scale 9 to 11.
    const Models::SerializableObject entry{
        .Id = 1, .Position = {2, 3, 4}, .Rotation = {8, 5, 6, 7}, .Scale = {9, 10, 11}};
    const Bytes model = Net::Encode(Models::InteractionModel{{entry}});
    EXPECT_EQ(model, Net::Encode(1, 1u, 0xFFFFFFFFu, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f, 11.f));
    EXPECT_EQ(Net::Decode<Models::InteractionModel>(model).MovedObjects.at(0), entry);
    // A count of -1 is read as an empty list and not as an error.
    EXPECT_TRUE(Net::Decode<Models::InteractionModel>(Net::Encode(-1)).MovedObjects.empty());

    Net::Writer twentyFloats;
    // ThrowData must be exactly twenty floats with nothing between them: 3 + 1 + 3 + 4 + 3 + 3 +
    // 3. Its rotation {11, 8, 9, 10} again goes out with w last, as 8, 9, 10, 11.
    for (int i = 1; i <= 20; ++i) twentyFloats.Write(float(i));
    EXPECT_EQ(Net::Encode(NetworkInteractionPresenter::ThrowData{
                  {1, 2, 3}, 4, {5, 6, 7}, {11, 8, 9, 10}, {12, 13, 14}, {15, 16, 17}, {18, 19, 20}}),
              twentyFloats.Take());
    // The three enumerations are written as plain integers, so changing the value of an enumerator
    // would change what goes over the wire.
    EXPECT_EQ(Net::Encode(ControllerInfo{SupportedControllers::OculusTouchController, ControllerHandedness::Right,
                                         ControllerModels::OculusQuest2}),
              Net::Encode(9, 1, 7));
}

TEST_F(LocalRoom, AHandThatWasLostAtJoiningAppearsWhenItIsFound) {
    Member& host = Host();
    Track(host, false);
    Settle();
    Member& guest = Join();
    // The lost hand exists for the guest as an inactive object. Without it HandOf would find
    // nothing, and there would be nothing to switch on later.
    EXPECT_FALSE(HandOf(host, guest).IsActiveSelf());
    EXPECT_EQ(HandOf(host, guest).Get<NetworkController>()->FullState(), Net::Encode(7, 9, 1, 2u, false));

    Track(host, true);
    Settle();
    // Being active in the hierarchy needs every ancestor active too, so this one check covers both
    // the hand and its model.
    EXPECT_TRUE(HandOf(host, guest).FindChild("Controller model")->IsActiveInHierarchy());
    Track(host, false);
    Settle();
    EXPECT_FALSE(HandOf(host, guest).IsActiveSelf());
}

TEST_F(LocalRoom, AHandThatFlickersBeforeTheServerAnswersIsSpawnedOnceInItsLastState) {
    Member &host = Host(), &guest = AddMember();
    Track(guest, false);
    // Started by hand instead of through Join, because the right hand must already be lost when
    // the guest connects.
    guest.Manager().StartClient();
    RunUntil([&] { return bool(guest.Manager().GetClient()->LocalPlayer()); });
    Settle();
    for (const bool tracked : {true, false, true, false}) {
        Track(guest, tracked);
        // Only the guest's world is stepped, so the host cannot answer while the hand comes and
        // goes. The guest has to cope with all four changes on its own.
        for (int frame = 0; frame < 3; ++frame) guest.world->Step(20ms);
    }
    Settle();
    // Two members with two hands each make 4; a hand spawned again at a flicker would raise the
    // count. The last state in the list is lost, so the hand must end inactive.
    EXPECT_EQ(host.All<NetworkController>().size(), 4u);
    EXPECT_FALSE(HandOf(guest, host).IsActiveSelf());
}

TEST_F(LocalRoom, AMemberCommandsOnlyItsOwnHands) {
    Member &host = Host(), &guest = Join();
    // Both nodes are the guest's copies, one of a hand that the host owns and one of its own.
    Node &theirs = HandOf(host, guest), &mine = HandOf(guest, guest);
    const ControllerInfo right{SupportedControllers::OculusTouchController, ControllerHandedness::Right};
    const auto presenter = LocalNetworkPresenter::Instance();
    presenter->CmdDespawnObject(theirs);
    presenter->CmdSetControllerActive(right, theirs, false);
    Relay(guest).CmdDespawnObject(theirs);
    // The relay's own node is no hand of the guest's either. Its loss would end all interaction in
    // the room, so the check below asks whether it is still on the network.
    Relay(guest).CmdDespawnObject(Relay(guest).GetNode());
    // The guest has a right hand already, so asking for another must not add one. The three
    // requests after it carry numbers cast into the enumerations, which must be refused as well.
    presenter->CmdSpawnController(right);
    presenter->CmdSpawnController({SupportedControllers(99), ControllerHandedness::Left});
    presenter->CmdSpawnController({SupportedControllers::ViveController, ControllerHandedness(-1)});
    presenter->CmdSpawnController({SupportedControllers::ViveController, {}, ControllerModels(12)});
    Settle();
    EXPECT_EQ(host.All<NetworkController>().size(), 4u);
    EXPECT_TRUE(theirs.IsActiveSelf());
    EXPECT_TRUE(Relay(guest).IsClient());

    // What its own hand has only just asked to hold stays in the scene.
    Relay(guest).CmdGrab(Ball(guest), mine, false, false);
    // Nothing settles between the grab and this, so the hand is destroyed while its grab is still
    // on the way. One of the four hands goes, and the ball must remain, held by nobody.
    guest.The<Presenters::PlayerHandler>().InputHandler()->DestroyController(right);
    Settle();
    for (const Member* member : {&host, &guest}) {
        EXPECT_EQ(member->All<NetworkController>().size(), 3u);
        EXPECT_EQ(Ball(*member).GrabCount(), 0u);
    }
}

TEST_F(LocalRoom, AnItemSnatchedInMidSwingSitsInTheHandAlikeForAll) {
    Member &host = Host(), &ann = Join(), &bob = Join();
    const auto swing = [&](Vec3 to) {
        ann.world->Service<Xr>().Edit().right.tracking.pose.position = to;
        RunFrames();
    };
    // Two jumps of one frame each, with the grab straight after the second: the other members may
    // not yet have the hand where Ann has it when she takes hold.
    swing({0.5f, 1, 0.5f});
    swing({0, 1.25f, 1.3f});
    Presenter(ann).CmdGrab(Ball(ann), HandOf(ann, ann), false, false);
    Settle();
    // Ann took the ball at (0, 1.25, 0) with her hand at (0, 1.25, 1.3), so it sits 1.3 behind the
    // hand along z. With the hand at (0, 2, 1.3) it must be at (0, 2, 0) for everyone, whatever
    // hand position they had at the grab.
    swing({0, 2, 1.3f});
    Settle();
    for (const Member* member : {&host, &ann, &bob})
        EXPECT_THAT(Ball(*member).GetNode().Position(), Near(Vec3(0, 2, 0), 0.002f));
}

TEST_F(LocalRoom, AMemberWhoComesLaterSeesTheGazesThatAreOnAndTheirEnd) {
    Member& host = Host();
    Presenter(host).SetSynchronizeGaze(true);
    Member& early = Join();
    Presenter(host).CmdToggleGaze(Ball(host), true);
    Settle();
    // `early` learnt of the gaze as it began, while `late` can know it only from the state given
    // at joining. A count of exactly 1 also shows that nobody counts it twice.
    Member& late = Join();
    Settle();
    for (const Member* member : {&host, &early, &late}) EXPECT_EQ(Ball(*member).GazeCount(), 1u);
    // The end must also reach the one who never saw the beginning, or the ball would stay gazed at
    // there.
    Presenter(host).CmdToggleGaze(Ball(host), false);
    Settle();
    for (const Member* member : {&host, &early, &late}) EXPECT_EQ(Ball(*member).GazeCount(), 0u);
}

TEST_F(LocalRoom, ForgedInteractionsMoveNothing) {
    Member &host = Host(), &guest = Join();
    // The guest may not grab with a hand that the host owns.
    Relay(guest).CmdGrab(Ball(guest), HandOf(host, guest), false, false);
    // Numbers that are not finite, a quaternion of length zero, which describes no rotation, and
    // an id other than the ball's: none of them may reach the host's ball.
    Relay(guest).CmdAccio(Vec3(NAN), Ball(guest), 1, false);
    Relay(guest).CmdMoveItem(BallId, Vec3(INFINITY), {}, 0s);
    Relay(guest).CmdMoveItem(BallId, {}, Quat(0, 0, 0, 0), 0s);
    Relay(guest).CmdMoveItem(BallId, {}, {}, Seconds(NAN));
    Relay(guest).CmdMoveItem(77, {}, {}, 0s);
    Settle();
    EXPECT_FALSE(Ball(host).IsPicked());

    Presenter(host).CmdGrab(Ball(host), HandOf(host, host), false, false);
    Settle();
    // Moved in the guest's world alone, so that a throw accepted from there would show on the host
    // as a ball away from its home.
    Ball(guest).GetNode().SetPosition({5, 5, 5});
    Relay(guest).CmdThrow(Ball(guest), HandOf(host, guest), {}, {}, {});
    // This hand is the guest's own but does not hold the ball, so it cannot let go of it either;
    // the host's grab must still count.
    Relay(guest).CmdThrow(Ball(guest), HandOf(guest, guest), {}, {}, {});
    Settle();
    EXPECT_EQ(Ball(host).GrabCount(), 1u);
    EXPECT_THAT(Ball(host).GetNode().Position(), Near(BallHome));

    // Its own hand may let go, but not leave the ball crushed to nothing.
    Presenter(host).CmdThrow(Ball(host), HandOf(host, host), {}, {});
    Presenter(guest).CmdGrab(Ball(guest), HandOf(guest, guest), false, false);
    Settle();
    const Vec3 size = Ball(host).GetNode().Scale();
    Ball(guest).GetNode().SetLocalScale(0);
    Relay(guest).CmdThrow(Ball(guest), HandOf(guest, guest), {}, {}, {});
    Settle();
    EXPECT_EQ(Ball(host).GetNode().Scale(), size);
    // The throw is refused as a whole, not just its scale: the guest still holds the ball.
    EXPECT_EQ(Ball(host).GrabCount(), 1u);
}

TEST_F(LocalRoom, MovingAndReturningNeedTheRightToInteract) {
    // Stands for a room's own rule. It is added to the host's relay alone, since the host decides
    // what is carried out.
    struct HostOnly : Component, Networking::IInteractionRights {
        bool MayInteract(const Net::Connection& member) const override { return member.IsHost(); }
    };
    Member &host = Host(), &guest = Join();
    Relay(host).GetNode().Add<HostOnly>();
    // The host's move shows that the rule lets the permitted through. The ball must then stay at
    // (1, 2, 3), neither moved to (4, 5, 6) nor returned to its home.
    Presenter(host).CmdMoveItem(Ball(host), {1, 2, 3}, {}, 0s);
    Settle();
    Presenter(guest).CmdMoveItem(Ball(guest), {4, 5, 6}, {}, 0s);
    Presenter(guest).CmdReturnItem(Ball(guest), 0s);
    Settle();
    for (const Member* member : {&host, &guest}) EXPECT_THAT(Ball(*member).GetNode().Position(), Near(Vec3(1, 2, 3)));
}

// An item comes with its part of the body, which a member still making the room's changes may not have loaded yet.
TEST_F(LocalRoom, AChangeOfAnItemOnItsWayIsMadeWhenItComesAndPassedOverOnceNothingMoreIsComing) {
    Member &host = Host(), &guest = Join();
    bool loading = true;
    // Refers to the local flag, so changing `loading` later changes the answer.
    Relay(guest).Wiring().itemsOnTheirWay = [&] { return loading; };
    // Kept apart from the lookup, because Ball(guest) cannot find the ball while its id is out of
    // the database. The node itself stays in the scene throughout.
    const Ref<Item> ball(Ball(guest));
    const auto away = [&] { guest.The<ObjectDatabase>().Remove(BallId); };
    const auto back = [&] { guest.The<ObjectDatabase>().Add(BallId, ball); };

    away();
    Presenter(host).CmdMoveItem(Ball(host), {1, 2, 3}, {}, 0s);
    Settle();
    EXPECT_THAT(ball->GetNode().Position(), Near(BallHome));
    back();
    Settle();
    EXPECT_THAT(ball->GetNode().Position(), Near(Vec3(1, 2, 3)));

    away();
    Presenter(host).CmdMoveItem(Ball(host), {4, 5, 6}, {}, 0s);
    Settle();
    // The second move is still waiting when loading ends, and is dropped. Putting the ball back
    // afterwards must not revive it, so the position is still that of the first move.
    loading = false;
    Settle();
    back();
    Settle();
    EXPECT_THAT(ball->GetNode().Position(), Near(Vec3(1, 2, 3)));
}

// A member that was busy makes the room's changes of an item in one go, which the sender made one after another as
// each had ended: a pull, a grab that snaps the ball into the hand, the other hand's grab, and both letting go.
// Each member meets a grab at its own moment of the item's flight: the one that makes it late must still hold the item
// where the others do, and so must the taker, whose grab comes back a round trip after it took hold.
TEST_F(LocalRoom, AnItemTakenInFlightSitsInTheHandWhereItsTakerTookItOnEveryMember) {
    Member &host = Host(), &guest = Join();
    std::vector<std::function<void()>> held;
    auto& hands = host.world->Service<Xr>().Edit();
    hands.right.tracking.pose.position = {0.3f, 1.2f, 0.5f};
    RunFrames();
    Presenter(host).CmdAccio(Ball(host), {0.3f, 1.2f, 0.5f}, {}, false);
    Settle();
    // Long enough for the pull to end, so that the grab after it takes a ball at rest.
    RunFrames(50);
    Presenter(host).CmdGrab(Ball(host), HandOf(host, host), true, false);
    Settle();
    RunFrames(25);
    Presenter(host).CmdThrow(Ball(host), HandOf(host, host), {}, {0, 40, 0});
    Settle();
    RunFrames(3);
    // The ball is three frames into its flight; this is the place where the host takes it and
    // where both members must have it in the end.
    const Vec3 taken = Ball(host).GetNode().Position();
    // Set only now, so that the earlier changes are made as usual and the guest holds back from
    // this grab on. During the ten frames that follow, the guest's ball is not yet held.
    Relay(guest).Wiring().afterEarlierChanges = [&](std::function<void()> change) {
        held.push_back(std::move(change));
    };
    Presenter(host).CmdGrab(Ball(host), HandOf(host, host), false, false);
    Settle();
    RunFrames(10);
    ASSERT_FALSE(held.empty());
    Relay(guest).Wiring().afterEarlierChanges = {};
    // The hook is taken off first, so that what arrives from now on is made at once. The exchange
    // empties the list before the loop, so a change cannot alter the vector being walked.
    for (auto& change : std::exchange(held, {})) change();
    Settle();
    // Makes sure that the test can tell the cases apart: if the ball were taken right at the hand,
    // one wrongly snapped into the hand would pass as well.
    ASSERT_GT(glm::distance(taken, Ball(host).GetNode().Parent()->Position()), 0.05f);
    for (const Member* member : {&host, &guest}) {
        EXPECT_EQ(Ball(*member).GrabCount(), 1);
        EXPECT_THAT(Ball(*member).GetNode().Position(), Near(taken, 0.002f));
    }
}

// The room's snapshot is all that a joiner has of changes made before it came: a pull or a move still under way then
// must not leave the item where it was on its way.
TEST_F(LocalRoom, AJoinerFindsAnItemWhereAPullOrAMoveUnderWayAsItJoinsEnds) {
    Member& host = Host();
    struct Case {
        const char* what;
        std::function<void()> start;
        Vec3 end;
    } cases[] = {
        {"a pull", [&] { Presenter(host).CmdAccio(Ball(host), {0, 1.2f, 25}, {}, false); }, {0, 1.2f, 25}},
        {"a move",
         [&] { Presenter(host).CmdMoveItem(Ball(host), {-20, 1, 3}, Euler(0, 90, 0), Seconds(6)); },
         {-20, 1, 3}},
    };
    // Each round adds a new guest and starts where the last one ended: the pull goes about 25 from
    // the ball's home, the move about 30 from there.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        each.start();
        RunFrames(3);
        // The change must still be under way when the guest joins, or the snapshot would simply
        // hold the end.
        ASSERT_GT(glm::distance(Ball(host).GetNode().Position(), each.end), 1.f);
        Member& guest = Join();
        // Must outlast the move's six seconds, so that both members are compared at rest.
        RunFrames(400);
        EXPECT_THAT(Ball(host).GetNode().Position(), Near(each.end, 0.002f));
        EXPECT_THAT(Ball(guest).GetNode().Position(), Near(each.end, 0.002f));
    }
}

TEST_F(LocalRoom, ChangesOfAnItemMadeInOneGoEndAsTheyDidOneAfterAnother) {
    Member &host = Host(), &guest = Join();
    std::vector<std::function<void()>> held;
    // Set before the first command, so that the guest makes none of the changes until the host has
    // finished the whole sequence.
    Relay(guest).Wiring().afterEarlierChanges = [&](std::function<void()> change) {
        held.push_back(std::move(change));
    };
    auto& hands = host.world->Service<Xr>().Edit();
    const auto reach = [&](Vec3 right, Vec3 left) {
        hands.right.tracking.pose.position = right;
        hands.left.tracking.pose.position = left;
        RunFrames();
    };
    reach({0.3f, 1.2f, 0.5f}, {-0.3f, 1.2f, 0.5f});
    Presenter(host).CmdAccio(Ball(host), {0.3f, 1.2f, 0.5f}, {}, false);
    Settle();
    RunFrames(50);
    Presenter(host).CmdGrab(Ball(host), HandOf(host, host), true, false);
    Settle();
    RunFrames(25);
    // The left hand is brought to 0.05 from the right one before it takes hold too.
    reach({0.3f, 1.2f, 0.5f}, {0.25f, 1.2f, 0.5f});
    Presenter(host).CmdGrab(Ball(host), HandOf(host, host, ControllerHandedness::Left), false, false);
    Settle();
    // With both hands on the ball they part from 0.05 to about 0.28, which is why the scale is
    // compared at the end as well as the position. The left then lets go, and the right carries
    // the ball on alone.
    reach({0.3f, 1.4f, 0.5f}, {0.1f, 1.2f, 0.5f});
    Presenter(host).CmdThrow(Ball(host), HandOf(host, host, ControllerHandedness::Left), {}, {});
    Settle();
    reach({0, 1.5f, 0.8f}, {0.1f, 1.2f, 0.5f});
    Presenter(host).CmdThrow(Ball(host), HandOf(host, host), {}, {});
    Settle();
    ASSERT_FALSE(held.empty());

    Relay(guest).Wiring().afterEarlierChanges = {};
    // The guest runs the whole list without a frame between, where the host had many, so the
    // result must not depend on animations having played out in between.
    for (auto& change : std::exchange(held, {})) change();
    Settle();
    EXPECT_FALSE(Ball(guest).IsPicked() && Ball(guest).GrabCount());
    EXPECT_THAT(Ball(guest).GetNode().Position(), Near(Ball(host).GetNode().Position(), 0.002f));
    EXPECT_THAT(Ball(guest).GetNode().Scale(), Near(Ball(host).GetNode().Scale(), 0.002f));
}

// Ant mode enlarges the world on each member in its own time: poses travel in the frame of the moved items, which all
// share, so that a member that has enlarged it already places a thing where the others do, and as large.
TEST_F(LocalRoom, PosesTravelInTheFrameOfTheMovedItemsWhichOneMemberMayHaveEnlargedAlready) {
    Member &host = Host(), &guest = Join();
    const auto inRoom = [](const Member& member) {
        const Node& frame = *Presenter(member).MovedObjectsContainer();
        const Node& ball = Ball(member).GetNode();
        // Position in the frame's coordinates, and size as a share of the frame's: a ball of scale
        // 4 in a frame of scale 4 gives 1, the same as 1 in 1.
        return std::pair{frame.InverseTransformPoint(ball.Position()), ball.Scale().x / frame.Scale().x};
    };
    auto& hands = host.world->Service<Xr>().Edit();
    hands.right.tracking.pose.position = {0.3f, 1.2f, 0.5f};
    RunFrames();
    Presenter(host).CmdAccio(Ball(host), {0.3f, 1.2f, 0.5f}, {}, false);
    Settle();
    RunFrames(50);
    // Only the host's frame grows. The guest's keeps its scale, so a pose sent in world
    // coordinates would come out wrong on one side.
    Presenter(host).MovedObjectsContainer()->SetLocalScale(Vec3(4));
    Presenter(host).CmdGrab(Ball(host), HandOf(host, host), false, false);
    Settle();
    hands.right.tracking.pose.position = {0.2f, 1.5f, 0.6f};
    RunFrames(5);
    Presenter(host).CmdThrow(Ball(host), HandOf(host, host), {}, {});
    Settle();
    RunFrames(5);
    EXPECT_THAT(inRoom(guest).first, Near(inRoom(host).first, 0.002f));
    EXPECT_NEAR(inRoom(guest).second, inRoom(host).second, 0.002f);
    // The other way round: the member that has not enlarged its frame gives the pose, and the host
    // must find it at (0, 2, 0) within its enlarged frame, not in the world.
    Presenter(guest).CmdMoveItem(Ball(guest), {0, 2, 0}, Quat(1, 0, 0, 0), Seconds(0));
    Settle();
    for (const Member* member : {&host, &guest}) EXPECT_THAT(inRoom(*member).first, Near(Vec3(0, 2, 0), 0.002f));
    // So does the snapshot that a joiner is given, whose frame is not enlarged yet.
    const Member& late = Join();
    Settle();
    EXPECT_THAT(inRoom(late).first, Near(Vec3(0, 2, 0), 0.002f));
    EXPECT_NEAR(inRoom(late).second, inRoom(host).second, 0.002f);
}

TEST_F(LocalRoom, APullIsCarriedOutEverywhereAndAnsweredOnlyToWhoAsked) {
    // A server without a player of its own, so both askers are remote and each answer has to find
    // its way to one of them.
    Member &server = Host(SessionMode::Server), &ann = Join(), &bob = Join();
    std::vector<std::string> answers;
    // Both pulls have the number 0; only Bob's item may be pulled.
    const auto box = [](const Member& member) { return member.The<ObjectDatabase>().GetObject<Item>(1); };
    // Forbidden on the server alone. Ann's copy of the box still allows the pull, so her request
    // does go out and the refusal is the server's.
    box(server)->SetAccioEnabled(false);
    Presenter(ann).CmdAccio(box(ann), {0, 3, 0}, [&](bool arrived) { answers.push_back(arrived ? "Ann" : ""); }, false);
    Presenter(bob).CmdAccio(
        Ball(bob), {0, 2, 0}, [&](bool arrived) { answers.push_back(arrived ? "Bob" : ""); }, false);
    Settle();
    RunFrames(40);
    // Bob is answered once and Ann never hears of an arrival, so an answer to his pull 0 was not
    // taken for one to hers. An answer that her pull failed would be allowed.
    EXPECT_THAT(answers, testing::Contains("Bob").Times(1));
    EXPECT_THAT(answers, testing::Not(testing::Contains("Ann")));
    for (const Member* member : {&server, &ann, &bob}) {
        EXPECT_THAT(Ball(*member).GetNode().Position(), Near(Vec3(0, 2, 0)));
        EXPECT_FALSE(box(*member)->IsPicked());
    }
}

// The server drops what a leaver holds before its hands go; a member still making earlier changes makes that drop only
// later, and must neither lose the item with the hands nor leave it held by nobody.
TEST_F(LocalRoom, WhatALeaverHeldStaysInTheRoomAlsoForAMemberStillMakingEarlierChanges) {
    Member &host = Host(), &bob = Join();
    // The second round uses the same ball with a new Ann, since the first one has left.
    for (const bool bothHands : {false, true}) {
        SCOPED_TRACE(bothHands ? "in both hands" : "in one hand");
        Member& ann = Join();
        auto& hands = ann.world->Service<Xr>().Edit();
        hands.right.tracking.pose.position = {0.3f, 1.2f, 0.5f};
        hands.left.tracking.pose.position = {0.2f, 1.3f, 0.5f};
        RunFrames();
        Presenter(ann).CmdGrab(Ball(ann), HandOf(ann, ann), false, false);
        Settle();
        if (bothHands) {
            Presenter(ann).CmdGrab(Ball(ann), HandOf(ann, ann, ControllerHandedness::Left), false, false);
            Settle();
        }
        // Bob must have made the grabs before his changes are held back, or the leaver's hands
        // would hold nothing in his world.
        ASSERT_EQ(Ball(bob).GrabCount(), bothHands ? 2u : 1u);

        std::vector<std::function<void()>> held;
        Relay(bob).Wiring().afterEarlierChanges = [&](std::function<void()> change) {
            held.push_back(std::move(change));
        };
        ann.Manager().Stop();
        Settle();
        // Ann has gone while the drop still waits in Bob's list. A ball that went with the hand
        // holding it would be missing here.
        ASSERT_TRUE(bob.The<ObjectDatabase>().GetObject<Item>(BallId));
        // The hook refers to this round's list, so it must be off before the list goes out of
        // scope.
        Relay(bob).Wiring().afterEarlierChanges = {};
        for (auto& change : std::exchange(held, {})) change();
        Settle();
        for (const Member* member : {&host, &bob}) EXPECT_EQ(Ball(*member).GrabCount(), 0u);
        EXPECT_THAT(Ball(bob).GetNode().Position(), Near(Ball(host).GetNode().Position(), 0.002f));
    }
}

} // namespace
