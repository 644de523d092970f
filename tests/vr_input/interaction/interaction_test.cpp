/*
 * Runs grabbing, throwing, pulling, undoing and saving of items through the presenter's commands,
 * with plain nodes as hands. A command looks its item up through the database, moves it under the
 * container for moved items and can be undone through the application's function stack. Motion and
 * animation need frames to pass, so the tests step time and then compare positions, parents and
 * node counts. One test leaves the presenter aside and checks how a static item is replaced by a
 * pooled copy.
 */
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "foundation/application/application_controller.h"
#include "foundation/objects/object_database.h"
#include "support/application_test.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/pooling/interactive_pooled_item.h"
#include "vr_input/pooling/item_pool_presenter.h"

using namespace Engine;
using namespace std::chrono_literals;

using Models::InteractionModel;
using Presenters::InteractionPresenter;
using Testing::Near;
using Views::GrabableInteractiveItem;

namespace {

/// Carried by its parent, as a scan's volume is by its handle: what the hands scale is the parent.
class CarriedByItsParent final : public Views::ThrowableObject {
public:
    // Answers with the parent, so that a grab moves and scales the handle while the component
    // stays on the child.
    Node& Transform() const override { return *GetNode().Parent(); }
};

// A shelf with one item at home, two hands and a presenter. The members depend on their order:
// AddItem uses shelf and database, so both have to be declared before item.
struct Interaction : Testing::ApplicationTest {
    GrabableInteractiveItem& AddItem(std::uint32_t id, Vec3 position) {
        Node& node = shelf.AddChild("item").SetPosition(position);
        node.Add<MeshRenderer>(Primitives::Box(Vec3(0.2f)), Material::Lit(Colors::Red));
        node.Add<BoxCollider>({.size = Vec3(0.2f)});
        auto& added = node.Add<GrabableInteractiveItem>({.id = id});
        // Registered under the id it carries, which is how saved entries find it again.
        database.Add(id, added);
        return added;
    }
    void CarryTo(GrabableInteractiveItem& carried, Vec3 position, Vec3 velocity = {}) {
        // The hand is first put where the item is, so there is no offset between them and the item
        // lands exactly where the hand goes next.
        presenter.CmdGrab(carried, right.SetPosition(carried.Transform().Position()), false, false);
        presenter.CmdThrow(carried, right.SetPosition(position), {}, velocity);
    }
    static FunctionsStack::FunctionStack& History() { return ApplicationController::Instance()->FunctionStack(); }

    const Vec3 home{0, 1, 3};
    Node &shelf = NewNode("shelf"), &left = NewNode("left"), &right = NewNode("right");
    ObjectDatabase& database = NewNode("database").Add<ObjectDatabase>();
    InteractionPresenter& presenter =
        NewNode("presenter")
            .Add<InteractionPresenter>(
                {.movedObjectsContainer = NewNode("moved"), .objectDatabase = database, .loadModelOnStart = false});
    GrabableInteractiveItem& item = AddItem(7, home);
    Node& node = item.GetNode();
};

} // namespace

TEST_F(Interaction, EveryCountedGazeGetsItsOff) {
    // Two ons with the gaze switched off in between leave a count of one, and the item stays
    // highlighted.
    presenter.CmdToggleGaze(item, true);
    item.SetGazeEnabled(false);
    presenter.CmdToggleGaze(item, true);
    EXPECT_EQ(item.GazeCount(), 1u);
    RunFor(1s);
    EXPECT_EQ(item.MeshRenderer()->Properties().GetColor("_Color"), item.HighlightColor());

    presenter.CmdToggleGaze(item, false);
    // One off more than was counted. The count is unsigned and has to stop at 0 instead of
    // wrapping, and the item shows its material's red again.
    presenter.CmdToggleGaze(item, false);
    RunFor(1s);
    EXPECT_EQ(item.GazeCount(), 0u);
    EXPECT_EQ(item.MeshRenderer()->Properties().GetColor("_Color"), Colors::Red);
}

TEST_F(Interaction, TwoHandsScaleAnItemAndCannotCrushIt) {
    const std::size_t nodes = world->NodeCount();
    presenter.CmdGrab(item, left.SetPosition({-0.2f, 1, 3}), false, false);
    presenter.CmdGrab(item, right.SetPosition({0.2f, 1, 3}), false, false);
    // Both hands in one spot bring their distance from 0.4 to 0. Taken directly, that ratio would
    // be a scale of zero, from which no later ratio could bring the item back.
    right.SetPosition(left.Position());
    RunFrames();
    EXPECT_GT(node.Scale().x, 0);

    // The hands are now 0.8 apart against 0.4 at the grab, hence the scale of 2. It stays when the
    // right hand lets go and the item is left with the other hand.
    right.SetPosition({0.6f, 1, 3});
    RunFrames();
    presenter.CmdThrow(item, right, {}, {});
    RunFrames();
    EXPECT_THAT(node.Scale(), Near(Vec3(2)));
    EXPECT_EQ(node.Parent(), &left);
    EXPECT_EQ(world->NodeCount(), nodes + 1) << "the ghost stays, the pivot goes";
}

TEST_F(Interaction, HoldsWithTwoHandsOneAfterAnotherKeepTheSizeWithinBounds) {
    Node& handle = shelf.AddChild("handle").SetPosition({1, 1, 3});
    auto& carried = handle.AddChild("volume").Add<CarriedByItsParent>();
    carried.SetId(8);
    database.Add(8, carried);
    // Hands that start together and part, or start apart and meet, change the size fiftyfold or more each time.
    const std::tuple<Views::IGrabable*, float, float> cases[] = {{&item, 0, 0.5f}, {&item, 1, 0}, {&carried, 0, 0.5f}};
    // A hold starts from the size the last one left, so the factors multiply: fifty to the power
    // of 30 is about 1e51, far beyond what a float can hold. Without bounds the size would end at
    // infinity or zero.
    for (const auto& [held, from, to] : cases) {
        const Node& node = held->Transform();
        for (int hold = 0; hold < 30; ++hold) {
            // A copy of the position, because the node moves during the hold and both hand
            // positions are meant relative to its start.
            const Vec3 at = node.Position();
            presenter.CmdGrab(*held, left.SetPosition(at), false, false);
            presenter.CmdGrab(*held, right.SetPosition(at + Vec3(from, 0, 0)), false, false);
            RunFrames();
            right.SetPosition(at + Vec3(to, 0, 0));
            RunFrames();
            presenter.CmdThrow(*held, right, {}, {});
            presenter.CmdThrow(*held, left, {}, {});
            RunFrames();
        }
        EXPECT_TRUE(IsFinite(node.Position()) && IsFinite(node.Scale()) && IsFinite(node.Rotation())) << from;
        // The bounds are about 0.01 and 100, with a little room for rounding.
        EXPECT_GE(node.Scale().x, 0.0099f) << from;
        EXPECT_LE(node.Scale().x, 101.f) << from;
    }
}

TEST_F(Interaction, APullReportsWhetherItArrived) {
    std::vector<bool> reports;
    const auto report = [&](bool arrived) { reports.push_back(arrived); };
    presenter.CmdAccio(item, {0, 1, 0}, report, false);
    // The item has 3 m to go from home. After 980 ms it has not reported, and the next frame
    // brings it to the target and the report with it.
    RunFor(980ms);
    EXPECT_TRUE(reports.empty());
    RunFrames();
    EXPECT_THAT(node.Position(), Near(Vec3(0, 1, 0)));

    presenter.CmdAccio(item, {5, 1, 0}, report, false);
    // Grabbing the item during the second pull ends that pull, and the report of false comes
    // within this call, without a frame.
    presenter.CmdGrab(item, right, false, false);
    EXPECT_THAT(reports, testing::ElementsAre(true, false));
    EXPECT_FALSE(presenter.CheckAccio(item)) << "not out of a hand";
}

// Ant mode scales the frame of the moved items, in a room on each member in its own time.
TEST_F(Interaction, APullEndsOnItsTargetInTheFrameOfTheMovedItemsThoughThatIsScaledMeanwhile) {
    Node& universe = NewNode("universe");
    presenter.MovedObjectsContainer()->SetParent(universe);
    presenter.CmdAccio(item, {0, 1, 0}, {}, false);
    RunFor(300ms);
    // The target was given as (0, 1, 0) before the frame grew by 40. Held in that frame it ends at
    // a height of 40; held in world space it would have ended at 1.
    universe.SetLocalScale(40);
    RunFor(2s);
    EXPECT_THAT(node.Position(), Near(Vec3(0, 40, 0)));
}

// Of a pull and a move of one item, the later one decides where it ends, though the earlier is still under way.
TEST_F(Interaction, OfAPullAndAMoveOfOneItemTheLaterDecidesWhereItEnds) {
    const std::function<void()> pull = [&] { presenter.CmdAccio(item, {0, 1, 50}, {}, false); },
                                move = [&] { presenter.CmdMoveItem(item, {3, 1, 0}, Quat(1, 0, 0, 0), 1s); };
    for (const auto& [first, then, end] : {std::tuple{pull, move, Vec3(3, 1, 0)}, {move, pull, Vec3(0, 1, 50)}}) {
        first();
        RunFor(300ms);
        then();
        // Long enough for the far pull to finish. An earlier motion still at work would by then
        // have carried the item to its own end.
        RunFor(8s);
        EXPECT_THAT(node.Position(), Near(end));
    }
}

TEST_F(Interaction, AThrownItemStopsAndOneReleasedInItsGhostGoesHome) {
    // Released at x = 1 with 2 m/s, the item slows down and rests near 1.38. The exact comparison
    // a second later shows that it does not creep on.
    CarryTo(item, {1, 1, 3}, {2, 0, 0});
    RunFor(2s);
    const Vec3 rest = node.Position();
    EXPECT_NEAR(rest.x, 1.38f, 0.05f);
    RunFor(1s);
    EXPECT_EQ(node.Position(), rest);

    // Let go 0.1 from home on each axis, within the ghost left there. The item returns to the
    // exact home position, and the ghost goes, which leaves the shelf with one child.
    CarryTo(item, home + Vec3(0.1f));
    RunFor(1s);
    EXPECT_EQ(node.Position(), home);
    EXPECT_FALSE(item.IsPicked());
    EXPECT_EQ(shelf.ChildCount(), 1u);
    EXPECT_TRUE(presenter.MovedObjects().empty());
}

TEST_F(Interaction, PicksUndoAndRedoWithAndWithoutAnimation) {
    CarryTo(item, {1, 1, 1});
    CarryTo(item, {2, 2, 2});
    // One undo leads from the second place to home and not to the first place, so two carries in a
    // row form a single entry. The redo restores the start for the second pass.
    for (const bool animated : {true, false}) {
        History().Undo(animated);
        RunFor(1s);
        EXPECT_EQ(node.Position(), home);
        History().Redo(animated);
        RunFor(1s);
        EXPECT_THAT(node.Position(), Near(Vec3(2)));
        EXPECT_EQ(History().GetUndoFunctions().size(), 1u);
    }

    presenter.CmdGrab(item, right, false, false);
    // Undone while still in the hand. Letting go 200 ms later must not take over the way home, so
    // the item ends under the shelf and not among the moved ones.
    History().Undo(true);
    RunFor(200ms);
    presenter.CmdThrow(item, right, {}, {});
    RunFor(1s);
    EXPECT_EQ(node.Parent(), &shelf) << "let go on its way home";
}

TEST_F(Interaction, ASnapshotSurvivesJsonAndBadEntriesAreSkipped) {
    GrabableInteractiveItem& rider = AddItem(8, {});
    CarryTo(rider, {1, 2, 3});
    CarryTo(item, {-1, 2, 0});
    // Puts one moved item under another that is scaled, so the snapshot has to keep the parent and
    // the scale as well as the positions.
    rider.GetNode().SetParent(node.SetLocalScale(2));
    const InteractionModel saved = presenter.Snapshot();
    EXPECT_EQ(InteractionModel::FromJson(saved.ToJson()), saved);
    History().Reset(true, false);

    presenter.LoadModel(saved);
    // A second snapshot equal to the first shows that loading restores what saving recorded.
    EXPECT_EQ(presenter.Snapshot(), saved);
    History().Reset(true, false);

    // Items 7 and 8 name each other as parent, 99 is not in the database, and the second entry for
    // 7 has no finite position. The first entry for 7 counts, with its default position, and the
    // circle is broken by putting 8 directly under the container.
    presenter.LoadModel(
        {{{.Id = 7, .Parent = 8}, {.Id = 8, .Parent = 7}, {.Id = 99}, {.Id = 7, .Position = Vec3(NAN)}}});
    EXPECT_EQ(node.Position(), Vec3(0));
    EXPECT_EQ(rider.GetNode().Parent(), presenter.MovedObjectsContainer());

    EXPECT_EQ(InteractionModel::FromJson("{}"), InteractionModel());
    // An empty object is a valid, empty model, but text that does not parse, a wrong type or a
    // negative id throws instead of giving a partial one.
    for (const char* broken : {"", "[]", R"({"MovedObjects": [{"Id": -1}]})", R"({"MovedObjects": 3})"})
        EXPECT_THROW(InteractionModel::FromJson(broken), std::invalid_argument) << broken;
}

TEST_F(Interaction, AStaticItemMovesThroughItsPooledCopy) {
    auto& pool = NewNode("pool").Add<Pooling::ItemPoolPresenterBehaviour>();
    item.SetStatic(true);
    // The original is hidden while its copy stands in its place. Renting for the same item again
    // gives the same copy, not a second one.
    auto& copy = pool.RentItem(item);
    EXPECT_EQ(&pool.RentItem(item), &copy);
    EXPECT_FALSE(item.MeshRenderer()->IsEnabled());
    EXPECT_EQ(copy.GetNode().Position(), home);

    // The pick is made on the original and passed on to the copy.
    item.OnPick();
    EXPECT_TRUE(copy.IsPicked());
    item.OnReturn(0s);
    EXPECT_TRUE(item.MeshRenderer()->IsEnabled());
    // The return has freed the copy, so the pool hands the same object to a different item.
    EXPECT_EQ(&pool.RentItem(AddItem(8, {})), &copy);
}
