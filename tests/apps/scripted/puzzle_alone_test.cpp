/*
 * Plays the puzzle round through drive scripts, first with drags on a flat view and then with the
 * simulated headset's hands, and checks it by the text on show and by the state of the test
 * manager. A test opens the round with Start before it asks for pieces, targets or the run. The
 * headset fixture borrows the static helpers of PuzzleAlone, which reach the running application
 * through the manager's single instance.
 */
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "apps/drive/target.h"
#include "apps/scripted_test.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/main_scene.h"
#include "support/application_test.h"
#include "tutorials/quiz/puzzle_manager.h"
#include "tutorials/quiz/puzzle_piece.h"
#include "tutorials/quiz/puzzle_round.h"
#include "tutorials/quiz/puzzle_target.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"

using namespace Engine;

namespace {

struct PuzzleAlone : Testing::ScriptedTest {
    static Testing::TestManager& Puzzle() { return *Testing::TestManager::Instance(); }
    // The manager holds no run once the round is over, so call this only between Start and the
    // summary.
    static Testing::PuzzleTest& Run() { return *Puzzle().Run(); }
    // Pass false to open the puzzle again within a test: H has been tapped by then, and the scene
    // has had its first seconds.
    void Start(bool first = true) {
        if (first) Do("wait 4\ntap H");
        OpenFromMore("Puzzle");
        Do("wait until text \"0/9\"\nwait 0.5");
    }
    // Cells count from zero here and from one in node names, so cell 0 lies under "Piece 1". A
    // cell out of range throws.
    static Testing::TestGrabableInteractiveItem& Piece(int cell) { return *Puzzle().Pieces().at(std::size_t(cell)); }
    /// The target of the structure that the piece stands for.
    static Node& TargetOf(int cell) {
        // Matched by node name, so the targets need not be in the order of the pieces.
        for (const auto& target : Puzzle().Targets())
            if (target->GetNode().Name() == Piece(cell).GetNode().Name()) return target->GetNode();
        throw std::out_of_range("The piece has no target");
    }
    /// On the surface of its structure, which a ray towards it meets: the middle of a triangle.
    static Vec3 PointOn(const Node& target) {
        // The mean of the first triangle's corners: (0,0,0), (3,0,0) and (0,3,0) give (1,1,0). The
        // mesh needs at least one triangle.
        const auto& data = target.Get<MeshCollider>()->GetMesh()->Data();
        const Vec3 middle =
            (data.positions[data.indices[0]] + data.positions[data.indices[1]] + data.positions[data.indices[2]]) / 3.f;
        // The fourth coordinate of 1 lets the node's translation apply.
        return target.LocalToWorld() * Vec4(middle, 1);
    }
    /// Carries the piece and lets it go where the target of another cell is.
    void Place(int cell, int onto) {
        // The same number twice is a right placement, two different ones a wrong one.
        const Vec3 at = PointOn(TargetOf(onto));
        // The path leads through the piece's own slot, so a piece placed wrongly must be back
        // there before it is dragged again.
        Do(fmt::format("drag \"Piece {}/{}\" to point {} {} {} over 0.6", cell + 1, Piece(cell).GetNode().Name(), at.x,
                       at.y, at.z));
    }
};

TEST_F(PuzzleAlone, EachPieceLetGoOverItsTargetCountsOnceAndAWrongOneAfterAPause) {
    Start();
    EXPECT_FALSE(HandMenuHandler::Instance()->MenuEnabled());
    // While the round runs, H must not bring the hand menu back.
    Do("tap H\nwait 0.6\nexpect not reachable \"Hand menu/More\"\nexpect text \"0/9\"\nscreenshot puzzle.png");
    for (int cell = 0; cell < 9; ++cell) {
        const auto& piece = Piece(cell);
        EXPECT_TRUE(piece.GetNode().IsActiveInHierarchy());
        EXPECT_TRUE(Run().Questions[std::size_t(cell)].Item->IsHighlighted());
        // The longest side may be 0.2, with 0.001 to spare for rounding: a mesh 0.5 long at scale
        // 0.4 just fits.
        const Vec3 size = piece.MeshRenderer().GetMesh()->Bounds().Size() * piece.GetNode().Scale();
        EXPECT_LE(std::max({size.x, size.y, size.z}), 0.201f) << cell;
    }

    // The mistake is not yet counted 0.3 seconds after the drag, but is at 0.6.
    Place(1, 2);
    Do("wait 0.3");
    EXPECT_EQ(Run().WrongCount(), 0);
    Do("wait 0.3");
    EXPECT_EQ(Run().WrongCount(), 1);
    Do("wait 1.5");
    EXPECT_EQ(Piece(1).GetNode().Parent()->Name(), "Piece 2");

    Place(0, 0);
    Do("wait 0.6\nexpect text \"1/9\"");
    EXPECT_FALSE(Piece(0).GetNode().IsActiveInHierarchy());
    EXPECT_FALSE(Run().Questions[0].Item->IsHighlighted());

    // Cell 0 is placed and inactive already, so the rest begin at 1.
    for (int cell = 1; cell < 9; ++cell) {
        Place(cell, cell);
        Do("wait 0.6");
    }
    Do(R"(wait until text containing "Wrong placements: 1"
          expect text containing "Time in seconds:"
          expect not text "9/9"
          screenshot puzzle_summary.png)");
    // Asked of the manager directly, as Run() would dereference null here.
    EXPECT_EQ(Puzzle().Run(), nullptr);
    EXPECT_TRUE(HandMenuHandler::Instance()->MenuEnabled());

    // The second round ends with nothing placed, and its 0 shows that the mistake of the first was
    // not carried over.
    Do("click text Yes\nwait until text \"0/9\"");
    Do("tap L\nwait until text containing \"Wrong placements: 0\"\nwait 10.5");
    Do("expect not text containing \"Wrong placements\"");
}

TEST_F(PuzzleAlone, ItsClockRunsInMinutesAndSecondsAndEndsItAtTenMinutes) {
    Start();
    // The clock shows whole seconds, so the ten minutes go by in frames of a quarter of a second.
    driver.SetFrameRunner([](Application& application) { application.Step(std::chrono::milliseconds(250)); });
    // 299 frames of 0.25 seconds make 74.75, and the half second at the end of Start brings the
    // clock past 75, shown as 01:15. The 525 seconds that remain fit in the timeout of 540.
    Do(R"(wait 299 frames
          expect text "Time 01:15"
          wait until text containing "Time in seconds: 600" timeout 540
          expect not text "Time 10:00")");
}

TEST_F(PuzzleAlone, WorksAgainOnceTheOtherSexHasBeenShown) {
    Start();
    Do(R"(click "Puzzle/Close"
          wait until text containing "Wrong placements: 0"
          click text No
          wait 1
          click "Hand menu/Female"
          wait 3
          click "Hand menu/Male"
          wait 3)");
    Start(false);
    Place(0, 0);
    Do("wait 0.6\nexpect text \"1/9\"");
}

/// The same in a headset, whose hands carry the pieces.
struct PuzzleInHeadset : testing::Test {
    void Do(const std::string& lines) {
        std::istringstream text(lines);
        script.Run(text, "test");
    }
    static Testing::TestGrabableInteractiveItem& Piece(int cell) { return PuzzleAlone::Piece(cell); }
    /// Where a place of the world is in the tracking space of the user, who stands where "Main 1" starts.
    static std::string Tracked(Vec3 world) {
        // Undoes the start pose, position first and then rotation. With a start at (2,0,3) and no
        // rotation, (2,1.2,3.5) becomes "0 1.2 0.5". It holds only while the user stays at that
        // start.
        const Vec3 local = glm::inverse(Scenes::MainSceneStart.rotation) * (world - Scenes::MainSceneStart.position);
        return fmt::format("{} {} {}", local.x, local.y, local.z);
    }

    void Start() {
        // The left wrist is raised for the right hand to click its menu, and lowered again at the
        // end.
        Do(R"(wait 4
              wait until active "Left/Hand menu"
              move left to -0.3 1.2 0.3
              turn left to -50 -25 0
              move right to 0.15 1.3 0.1
              wait 0.8
              click "Hand menu/More"
              wait 1.2
              click "Hand menu/Puzzle"
              wait until text "0/9"
              wait 1
              move left to -0.3 0.8 0)");
    }
    /// The right hand takes the piece, carries it into the target of the cell `across` and stays there for `stay`
    /// seconds, and then carries it into its own.
    void Carry(int cell, std::optional<int> across = {}, float stay = 0) {
        Node& piece = Piece(cell).GetNode();
        Do(fmt::format("move right to {} over 0.4\nwait 0.2\npress right.grip\nwait 0.3", Tracked(piece.Position())));
        // A failed assertion leaves only Carry, and the calling test goes on.
        ASSERT_GT(Piece(cell).GrabCount(), 0u);
        // The hand does not hold the piece by its origin, so this offset is taken off each goal:
        // with the piece 0.05 above the hand, a target at height 1.3 sends the hand to 1.25.
        const Vec3 held = piece.Position() - Drive::FindNode("Player/Right").Position();
        // Tests whether a cell was given, so cell 0 counts as a detour too.
        if (across)
            Do(fmt::format("move right to {} over 0.15\nwait {}",
                           Tracked(PuzzleAlone::TargetOf(*across).Position() - held), stay));
        Do(fmt::format("move right to {} over 0.15\nwait 0.8", Tracked(PuzzleAlone::TargetOf(cell).Position() - held)));
        // The grip is still pressed here, so it is the puzzle that has let go, not the hand.
        EXPECT_EQ(Piece(cell).GrabCount(), 0u) << "a piece in its place is let go";
        Do("release right.grip");
    }
    static Testing::PuzzleTest& Run() { return PuzzleAlone::Run(); }

    // Keep this order: the driver takes the folder's path and the script takes the driver, and
    // members are built from top to bottom.
    Testing::TemporaryFolder data;
    Drive::Driver driver{{.device = {.kind = Device::Kind::Simulated},
                          .dataFolder = data.Path(),
                          .content = Engine::Folders::Share() / "packs/builtin",
                          .scene = "Main 1"}};
    Drive::Script script{driver, std::cout};
};

TEST_F(PuzzleInHeadset, APieceThatTheHandBringsToItsTargetFliesIntoPlace) {
    Start();
    Carry(0);
    Do("expect text \"1/9\"");
}

TEST_F(PuzzleInHeadset, AWrongTargetOnTheWayCostsNothingUnlessThePieceStaysAndAPlacedPieceIsJudgedOnce) {
    Start();
    Carry(0, 3);
    Do("wait 0.6\nexpect text \"1/9\"");
    EXPECT_EQ(Run().WrongCount(), 0);
    // Cell 0 crossed the wrong target without a stop and cost nothing; 0.7 seconds there is long
    // enough to count.
    Carry(1, 3, 0.7f);
    Do("wait 0.6\nexpect text \"2/9\"");
    EXPECT_EQ(Run().WrongCount(), 1);

    // The left hand points at another's target as the right one places a piece, which lets go of it there.
    const Vec3 other = PuzzleAlone::PointOn(PuzzleAlone::TargetOf(4));
    Do(fmt::format("use left\nmove left to -0.3 1.2 0.3\naim point {} {} {}\nuse right", other.x, other.y, other.z));
    Carry(2);
    Do("wait 1\nexpect text \"3/9\"");
    EXPECT_EQ(Run().WrongCount(), 1);
}

class PuzzleClock : public Testing::ApplicationTest {};

TEST_F(PuzzleClock, ShowsMinutesAndSecondsBelowTheWord) {
    // Both parts are padded to two digits, and 75 seconds carry over into 1 minute and 15.
    EXPECT_EQ(Testing::TestManager::TimeText(9), "Time\n00:09");
    EXPECT_EQ(Testing::TestManager::TimeText(65), "Time\n01:05");
    EXPECT_EQ(Testing::TestManager::TimeText(75), "Time\n01:15");
}

} // namespace
