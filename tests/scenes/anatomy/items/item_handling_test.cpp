#include "anatomy/disassembly/anatomy_sphere_item.h"
#include "engine/net/session.h"
#include "engine/render/camera.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "scenes/anatomy/manipulation_sphere.h"
#include "small_body_test.h"
#include "vr_input/interaction/interaction_relay.h"
#include "vr_input/interaction/object_copy.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

/// A room that only listens for the items it is asked to send home.
class HomeCountingRoom final : public Component, public Presenters::IInteractionRelay {
public:
    void CmdToggleGaze(Views::IGazeable&, bool) override {}
    void CmdToggleTouch(Views::ITouchable&, bool) override {}
    void CmdAccio(Vec3, Views::IPickable&, std::uint8_t, bool) override {}
    bool CmdGrab(Views::IGrabable&, Node&, bool, bool) override { return true; }
    void CmdThrow(Views::IGrabable&, Node&, const Ref<Node>&, Vec3, Vec3) override {}
    void CmdMoveItem(std::uint32_t, Vec3, Quat, Seconds) override {}
    void CmdReturnItem(std::uint32_t id, Seconds) override { asked.push_back(id); }

    std::vector<std::uint32_t> asked;
};

class ItemHandling : public SmallBodyTest {
protected:
    ItemHandling() { Scenes::AddSpherePool(NewNode("Tools")); }

    /// Grabs it, moves it and lets go.
    void Carry(ItemView& item, Vec3 by, Vec3 velocity = {}) {
        interaction.Grab(item, hand, false, false);
        hand.SetPosition(hand.Position() + by);
        RunFor(100ms);
        interaction.Throw(item, hand, {}, velocity);
    }
    static bool IsHome(const ItemView& item) {
        const auto& home = item.OriginalLocalTransform();
        return !item.IsPicked() && item.GetNode().Parent() == home.parent &&
               item.GetNode().LocalPosition() == home.localPosition;
    }
    static bool GhostShows() { return Find<Views::GrabableItemCopy>()->Renderer().IsEnabled(); }
    static auto& ToggleOf(const ItemView& item) {
        return *item.ManipulationSphere()->GetNode().GetInChildren<Views::UI::InteractiveMenuToggle>();
    }

    Node& hand = NewNode("Hand");
};

TEST_F(ItemHandling, ABoneStaysWhereItIsLeftAndSnapsBackIntoItsGhost) {
    ItemView& femur = Item("femur");
    Carry(femur, {0, 1, 0}, {0, 2, 0});
    RunFor(520ms);
    EXPECT_TRUE(GhostShows()) << "it still flies";
    RunFor(1s);
    EXPECT_FALSE(GhostShows());
    EXPECT_GT(femur.GetNode().Position().y, 1.2f);

    Carry(femur, Vec3(0.02f, 0, 2) - femur.GetNode().Position());
    RunFor(700ms);
    EXPECT_TRUE(IsHome(femur) && SharesMaterial(femur));
    EXPECT_FALSE(Find<Views::GrabableItemCopy>());
    EXPECT_THAT(interaction.MovedObjects(), testing::IsEmpty());
}

// Where a bone flies is each member's own reckoning, and only in one may it come back into its ghost: in a room it goes
// home when the room says so, for everyone.
TEST_F(ItemHandling, InARoomABoneLetGoIntoItsGhostGoesHomeWhenTheRoomSaysSo) {
    auto& room = NewNode("Room").Add<HomeCountingRoom>();
    interaction.SetRelay(room);
    Service<NetworkSession>().SetMode(SessionMode::Client);
    ItemView& femur = Item("femur");
    Carry(femur, {0, 1, 0});
    RunFor(600ms);
    Carry(femur, Vec3(0.02f, 0, 2) - femur.GetNode().Position());
    RunFor(700ms);
    EXPECT_FALSE(IsHome(femur));
    EXPECT_EQ(room.asked, std::vector{femur.Id()});
}

// In a room each member meets the pull at its own moment of the way home: one on which that way ended before the pull
// had lifted the bone would keep the bone at home.
TEST_F(ItemHandling, APullOfABoneOnItsWayHomeTakesItOutHoweverNearHomeItIs) {
    ItemView& femur = Item("femur");
    Carry(femur, {0, 1, 0});
    RunFor(600ms);
    femur.OnReturn(1s);
    RunFor(980ms); // The way home ends in the next frame.
    interaction.Accio(Ref(femur), {0.5f, 1.5f, 1}, 0, false, false);
    RunFor(3s);
    EXPECT_TRUE(femur.IsPicked());
    EXPECT_THAT(femur.GetNode().Position(), Near(Vec3(0.5f, 1.5f, 1)));
    EXPECT_THAT(interaction.MovedObjects(), testing::ElementsAre(Ref(femur)));
}

TEST_F(ItemHandling, AnItemFromASavedSceneComesToRestLikeADroppedOne) {
    Carry(Item("hand"), {0, 1, 0});
    RunFor(600ms);
    const auto saved = interaction.Snapshot();
    Item("hand").OnReturn(0s);
    RunFrames();

    interaction.LoadModel(saved);
    RunFor(600ms);
    EXPECT_TRUE(Item("hand").ManipulationSphere() && !GhostShows());
    EXPECT_EQ(interaction.Snapshot(), saved);
}

TEST_F(ItemHandling, ASubpartParentShowsItsPiecesOnlyInTheHand) {
    interaction.Grab(Item("sternum"), hand, false, false);
    EXPECT_TRUE(!IsDrawn(Item("sternum")) && IsDrawn(Item("manubrium")));
    EXPECT_EQ(Service<Physics>().Raycast({{-1, 0, 0}, Direction::Forward}, 5)->collider, &Item("manubrium").Collider());

    interaction.Throw(Item("sternum"), hand, {}, {});
    EXPECT_TRUE(IsDrawn(Item("sternum")) && !IsDrawn(Item("manubrium")) && IsDrawn(Item("foramen")));
}

TEST_F(ItemHandling, ADroppedDetailPartUnfoldsAndFoldsByItsToggle) {
    ItemView &whole = Item("hand"), &thumb = Item("thumb");
    Carry(whole, {0, 1, 0});
    RunFor(600ms);
    ASSERT_TRUE(whole.ManipulationSphere());
    EXPECT_NEAR(whole.ManipulationSphere()->GetNode().Position().y, 1.125f, 1e-4);

    ToggleOf(whole).OnClick();
    RunFor(1s);
    EXPECT_TRUE(IsDrawn(thumb) && !IsDrawn(whole) && !whole.GrabEnabled());
    EXPECT_FLOAT_EQ(thumb.GetNode().LocalPosition().x, -0.35f);
    EXPECT_FALSE(ToggleOf(whole).ClickEnabled());

    Carry(thumb, {0, 1, 0});
    RunFor(600ms);
    ToggleOf(whole).OnClick();
    RunFor(1s);
    EXPECT_TRUE(IsHome(thumb) && !IsDrawn(thumb) && !CatchesRays(thumb));
    EXPECT_TRUE(IsDrawn(whole) && whole.GrabEnabled() && !whole.IsDisassembled());
}

TEST_F(ItemHandling, ReturningAnUnfoldedItemClearsItsRecordAndFreesTheSphere) {
    ItemView& whole = Item("hand");
    Carry(whole, {0, 1, 0});
    keeper.SetDisassembled(whole, true);
    RunFor(1s);
    const auto sphere = whole.ManipulationSphere();

    whole.OnReturn(0s);
    EXPECT_TRUE(IsHome(whole));
    EXPECT_FALSE(keeper.recordedAsUnfolded);
    RunFor(1s);
    EXPECT_TRUE(IsDrawn(whole) && IsHome(Item("thumb")));

    // Unfolded in its place, and again while it folds.
    for (const bool value : {true, false, true}) {
        keeper.SetDisassembled(whole, value);
        RunFor(200ms);
    }
    RunFor(1s);
    EXPECT_EQ(whole.ManipulationSphere(), sphere);
    EXPECT_TRUE(ToggleOf(whole).IsOn() && CatchesRays(Item("thumb")));
    EXPECT_FLOAT_EQ(Item("thumb").GetNode().LocalPosition().x, -0.35f);
    keeper.SetDisassembled(whole, false);
    RunFor(1200ms);
    EXPECT_TRUE(IsHome(whole) && !whole.ManipulationSphere());
}

TEST_F(ItemHandling, AnUnfoldedItemComesBeforeTheEyesAloneAndStaysWhereItIsInARoom) {
    // Off to the side, so that before the eyes is elsewhere.
    NewNode("Camera").SetPosition({1.5f, 1, 3}).Add<Camera>({.fieldOfView = 60});
    for (const SessionMode mode : {SessionMode::Offline, SessionMode::Client}) {
        SCOPED_TRACE(int(mode));
        Service<NetworkSession>().SetMode(mode);
        ItemView& whole = Item("hand");
        Carry(whole, {0, 1, 0});
        RunFor(600ms);
        const Vec3 before = whole.ManipulationSphere()->GetNode().Position();
        keeper.SetDisassembled(whole, true);
        RunFor(1s);
        const float moved = glm::distance(whole.ManipulationSphere()->GetNode().Position(), before);
        if (mode == SessionMode::Offline)
            EXPECT_GT(moved, 0.5f);
        else
            EXPECT_LT(moved, 1e-4f);
        keeper.SetDisassembled(whole, false);
        whole.OnReturn(0s);
        RunFor(1200ms);
    }
}

TEST_F(ItemHandling, InARoomTheUnfoldedPartsSpreadAlikeWhereverTheEyesLookAndHoweverItIsTurned) {
    Service<NetworkSession>().SetMode(SessionMode::Client);
    ItemView& whole = Item("hand");
    Carry(whole, {0, 1, 0});
    RunFor(600ms);
    Node& eyes = NewNode("Camera");
    eyes.Add<Camera>({.fieldOfView = 60});
    std::vector<std::vector<Vec3>> spreads;
    // Across its row of parts, and along it, where they would hide each other; and turned, as it may still be turning
    // on one member while it rests on another.
    const Pose across{{1.5f, 1, 3}, Quat()}, along{{3, 1, 2}, Euler(0, 90, 0)};
    for (const auto& [view, turned] : {std::pair(across, 0.f), std::pair(along, 0.f), std::pair(across, 90.f)}) {
        eyes.SetPose(view);
        whole.GetNode().SetRotation(Euler(0, turned, 0));
        keeper.SetDisassembled(whole, true);
        RunFor(1s);
        auto& parts = spreads.emplace_back();
        for (const Ref<Node>& child : whole.GetNode().Children())
            if (child->Get<ItemView>()) parts.push_back(child->LocalPosition());
        keeper.SetDisassembled(whole, false);
        RunFor(1200ms);
    }
    ASSERT_GT(spreads[0].size(), 1u);
    for (std::size_t unfolding = 1; unfolding < spreads.size(); ++unfolding)
        for (std::size_t i = 0; i < spreads[0].size(); ++i)
            EXPECT_LT(glm::distance(spreads[0][i], spreads[unfolding][i]), 1e-4f) << unfolding << ", part " << i;
}

TEST_F(ItemHandling, InAWindowTheUnfoldedPartsComeWhereNoDockedPanelCoversThemAndNoneCoversAnother) {
    Node& eyes = NewNode("Camera");
    const Camera& camera = eyes.Add<Camera>({.fieldOfView = 60});
    const Vec2 pixels = camera.PixelSize();
    const Vec2 edge = Vec2(pixels.x / pixels.y, 1) * std::tan(glm::radians(30.f));
    struct Docked {
        Vec2 place, size; ///< A metre ahead.
        Rect free;        ///< In pixels.
    };
    // Over the right half, as the info monitor is at a desk; over the top half, which takes the middle of the view down
    // off the line of sight, where a part that stood nearer the eyes than another would look larger than laid out.
    const std::vector<Docked> panels{{{edge.x / 2, 0}, {edge.x, 2 * edge.y}, {{0, 0}, {pixels.x / 2, pixels.y}}},
                                     {{0, edge.y / 2}, {2 * edge.x, edge.y}, {{0, 0}, {pixels.x, pixels.y / 2}}}};
    // Across the hand's row of parts, and along it, where they stand one behind the other.
    const std::vector<Pose> views{{{1, 1, 3}, Quat()}, {{3, 1, 2}, Euler(0, 90, 0)}};
    ItemView& whole = Item("hand");
    for (std::size_t p = 0; p < panels.size(); ++p) {
        for (std::size_t v = 0; v < views.size(); ++v) {
            SCOPED_TRACE(fmt::format("panel {}, view {}", p, v));
            eyes.SetPose(views[v]);
            Node& panel = Ui::AddRect(eyes, "Panel", {.size = panels[p].size});
            panel.SetLocalPosition({panels[p].place, 1}).SetLayer(Layer::Docked).Add<Ui::Canvas>();
            Carry(whole, {0, 1, 0});
            RunFor(600ms);
            keeper.SetDisassembled(whole, true);
            RunFor(1s);

            // The whole of each in the free part; and the outline about its middle, as the eyes see it, clear of the
            // other's, which it would not be if one stood nearer and looked larger than laid out.
            std::vector<Rect> outlines;
            for (const char* name : {"thumb", "finger"}) {
                const Bounds box = Item(name).MeshRenderer().WorldBounds();
                const Vec3 half = box.Extents();
                for (const Vec3 corner : box.Corners()) {
                    const Vec3 point = camera.WorldToScreenPoint(corner);
                    EXPECT_GT(point.z, 0) << name;
                    EXPECT_TRUE(panels[p].free.Contains(Vec2(point)))
                        << name << " shows at " << point.x << ", " << point.y;
                }
                Rect& outline = outlines.emplace_back(Rect{Vec2(std::numeric_limits<float>::max()), Vec2(0)});
                for (const Vec2 corner : {Vec2(-1), Vec2(1), Vec2(-1, 1), Vec2(1, -1)}) {
                    const Vec3 point = camera.WorldToScreenPoint(
                        box.Center() + eyes.Right() * corner.x * glm::dot(half, glm::abs(eyes.Right())) +
                        eyes.Up() * corner.y * glm::dot(half, glm::abs(eyes.Up())));
                    outline = {glm::min(outline.min, Vec2(point)), glm::max(outline.max, Vec2(point))};
                }
            }
            const Vec2 overlap =
                glm::min(outlines[0].max, outlines[1].max) - glm::max(outlines[0].min, outlines[1].min);
            EXPECT_TRUE(overlap.x <= 0 || overlap.y <= 0) << "they overlap by " << overlap.x << ", " << overlap.y;

            keeper.SetDisassembled(whole, false);
            RunFor(1200ms);
            whole.OnReturn(0s);
            panel.Destroy();
            RunFrames();
        }
    }
}

TEST_F(ItemHandling, ReleasingAPartInUseLeavesNothingBehind) {
    Carry(Item("hand"), {0, 1, 0});
    keeper.SetDisassembled(Item("hand"), true);
    Carry(Item("femur"), {0, 1, 0}, {1, 0, 0});
    Item("membrane").SetHidden(true);
    RunFor(100ms);

    provider.ReleaseInstances({BoxParts::Torso});
    RunFor(2s);
    EXPECT_FALSE(Find<ItemView>(Inactive::Include));
    EXPECT_FALSE(Find<Views::GrabableItemCopy>(Inactive::Include));
    EXPECT_FALSE(Find<Views::UI::InteractiveMenuToggle>());
}

} // namespace
} // namespace Testing
