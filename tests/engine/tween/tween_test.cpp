/*
 * Runs tweens on a single node and compares its position and scale, and the order of the
 * callbacks, with values worked out by hand. Callbacks append a word to a shared list, which the
 * tests read after stepping the world's time.
 */
#include "engine/scene/node_tweens.h"
#include "engine/tween/tween.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

using testing::ElementsAre;

namespace {

struct Tweens : Testing::WorldTest {
    Tween MoveTo(float x, Seconds duration) { return TweenLocalPosition(node, Axis::X, x, duration); }
    std::function<void()> Note(std::string text) {
        return [this, text] { notes.push_back(text); };
    }
    float X() const { return node.LocalPosition().x; }

    Node& node = NewNode("node");
    std::vector<std::string> notes;
};

} // namespace

TEST_F(Tweens, StartAtTheNextUpdateAndLandExactly) {
    Tween tween = MoveTo(0.3f, 1s).OnKill(Note("kill"));
    // Set apart from the creation because the callback looks at the tween itself, which must
    // already exist.
    tween.OnComplete([&] { notes.push_back(tween.IsPlaying() ? "playing" : "complete"); });
    EXPECT_TRUE(tween.IsPlaying());
    // The start value is read at the first update, not at creation: from 4.3 to 0.3, half the time
    // covers three quarters of the way, 4.3 - 3 = 1.3.
    node.SetLocalPosition({4.3f, 0, 0});
    RunFor(500ms);
    EXPECT_NEAR(X(), 1.3f, 1e-4f) << "out-quad";
    RunFor(500ms);
    EXPECT_EQ(X(), 0.3f);
    EXPECT_THAT(notes, ElementsAre("complete", "kill"));
}

TEST_F(Tweens, KillingCallsOnlyWhatItShould) {
    for (const char* name : {"a", "b"}) MoveTo(1, 1s).SetId("both").OnComplete(Note("complete")).OnKill(Note(name));
    KillTweens("both");
    // The first call has emptied the id, so this one adds no second note.
    KillTweens("both");
    EXPECT_THAT(notes, ElementsAre("a", "b"));
    EXPECT_EQ(X(), 0);

    // Killing with completion jumps to the end value even though the loops have no end.
    MoveTo(2, 1s).SetLoops(Forever).Kill(true);
    EXPECT_EQ(X(), 2);

    MoveTo(3, 1s).OnComplete(Note("orphan")).OnKill(Note("orphan"));
    node.Destroy();
    RunFor(2s);
    EXPECT_THAT(notes, ElementsAre("a", "b"));
}

TEST_F(Tweens, ASequenceSkipsNothingInALongFrameAndRewinds) {
    Sequence(node).OnComplete(Note("empty"));
    const Sequence sequence(node);
    // Without auto-kill the finished sequence survives for the rewind below.
    sequence.SetAutoKill(false).SetLoops(2).OnComplete(Note("done"));
    sequence.Append(MoveTo(1, 0.1s)).Join(TweenScale(node, 2, 0.05s)).AppendCallback(Note("middle"));
    sequence.AppendInterval(0.05s).Append(MoveTo(3, 0.05s).OnComplete(Note("last")));

    // One pass lasts 0.1 + 0.05 + 0.05 = 0.2 s, so a single step of 0.22 s finishes it and is 0.02
    // s into the second.
    world->Step(220ms);
    EXPECT_THAT(notes, ElementsAre("empty", "middle", "last"));
    EXPECT_LT(X(), 1) << "the second pass starts from the first one's values";
    RunFor(1s);
    EXPECT_THAT(notes, ElementsAre("empty", "middle", "last", "middle", "last", "done"));
    EXPECT_EQ(X(), 3);

    // Rewinding also stops it: a second later the node is still at its start.
    sequence.Rewind();
    RunFor(1s);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(node.LocalScale(), Vec3(1));
}

TEST_F(Tweens, YoyoAndPunchComeBack) {
    MoveTo(1, 0.5s).SetLoops(2, LoopType::Yoyo);
    TweenPunchScale(node, Vec3(0.5f), 0.2s);
    RunFor(100ms);
    EXPECT_NEAR(node.LocalScale().x, 1.5f, 1e-3f);
    RunFor(400ms);
    EXPECT_NEAR(X(), 1, 1e-4f);
    RunFor(500ms);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(node.LocalScale(), Vec3(1));
}
