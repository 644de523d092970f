#include "../tutorial_fixture.h"
#include "tutorials/tutorial/tutorial_animation_container.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using Testing::TutorialTest;

class AccioTest : public TutorialTest {
protected:
    AccioTest() {
        Start();
        Skip();
    }
    static Tutorial::TutorialInteractiveAnatomyItem& Bone() { return Tutorial::TutorialObjectsContainer::BoneItem(); }
    /// Taken, held and carried away from its ghost, as the hand does it.
    void Take() {
        Bone().OnPick();
        Bone().OnHoldStarted();
        Node& bone = Bone().GetNode();
        bone.SetPosition(bone.Position() + Vec3(0.5f, 0, 0));
        RunFrames(2);
    }
    /// To the last stage: pointed at, pulled, and sent home.
    void PullAndSendHome() {
        Bone().OnGazeOn();
        Take();
        Bone().OnHoldCompleted();
        Bone().OnReturn(0s);
        RunFrames(2);
        ASSERT_EQ(Shown(), Manager().GetText("accio", 3));
    }
};

TEST_F(AccioTest, AHoldThatIsNotLetGoOrEndsAtHomeNeverEndsTheStep) {
    PullAndSendHome();
    Take();
    RunFor(3s);
    EXPECT_EQ(Current(), "accio");
    // Let go, and home again before its second is over.
    Bone().OnHoldCompleted();
    RunFor(500ms);
    Bone().OnReturn(0s);
    RunFor(1s);
    EXPECT_EQ(Current(), "accio");
}

TEST_F(AccioTest, EachHoldLetGoAwayWaitsItsOwnSecondAndTheFirstToFindTheBoneAwayEndsTheStep) {
    PullAndSendHome();
    Take();
    Bone().OnHoldCompleted();
    RunFor(500ms);
    // A second hold does not put off the wait of the first.
    Take();
    Bone().OnHoldCompleted();
    RunFor(400ms);
    EXPECT_EQ(Current(), "accio");
    RunFor(200ms);
    EXPECT_EQ(Current(), "menu");
}

} // namespace
