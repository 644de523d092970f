/*
 * Plays one-second timelines and checks the state, the time, the events and the last time handed
 * to the track. The fixture's single track only writes that time to a field, which shows what was
 * posed even after the player itself has gone back to zero.
 */
#include "engine/animation/sequence_player.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

using testing::ElementsAre;
using Mode = SequencePlayer::WrapMode;
using State = SequencePlayer::State;

class SequencePlayerTest : public WorldTest {
protected:
    SequencePlayer& NewPlayer(Mode mode) {
        return NewNode("Timeline")
            .Add<SequencePlayer>(
                {.duration = 1s, .wrapMode = mode, .tracks = {[this](Seconds time) { posed = time.count(); }}});
    }
    void Events(SequencePlayer& player) {
        // The handlers write to _events through a pointer. _life is declared after it and so
        // destroyed first.
        player.Played().Subscribe([events = &_events] { events->push_back("played"); }).AddTo(_life);
        player.Paused().Subscribe([events = &_events] { events->push_back("paused"); }).AddTo(_life);
        player.Stopped().Subscribe([events = &_events] { events->push_back("stopped"); }).AddTo(_life);
    }

    // Lies outside the timeline, so a track that never ran is told from one posed at 0.
    float posed = -1;
    std::vector<std::string> _events;
    CompositeDisposable _life;
};

TEST_F(SequencePlayerTest, EachWrapModeEndsItsOwnWay) {
    const struct {
        Mode mode;
        State state;
        float time;
        std::vector<std::string> events;
    } cases[] = {{Mode::None, State::Stopped, 0, {"played", "stopped"}},
                 {Mode::Hold, State::Playing, 1, {"played"}},
                 {Mode::Loop, State::Playing, 0.3f, {"played"}}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(int(expected.mode));
        // Subscriptions last as long as the fixture and share this list, so each case empties it
        // first.
        _events.clear();
        SequencePlayer& player = NewPlayer(expected.mode);
        Events(player);
        player.Play();
        RunFor(1300ms);
        EXPECT_EQ(player.GetState(), expected.state);
        EXPECT_NEAR(player.Time().count(), expected.time, 1e-3f);
        EXPECT_NEAR(posed, expected.mode == Mode::None ? 1.f : expected.time, 1e-3f); // The last pose stays shown.
        EXPECT_EQ(_events, expected.events);
    }
}

TEST_F(SequencePlayerTest, APauseKeepsTheTimeAndAStopGoesBackToTheStart) {
    SequencePlayer& player = NewPlayer(Mode::Hold);
    Events(player);
    player.Pause();
    player.Stop();
    EXPECT_TRUE(_events.empty()); // Neither was playing.

    player.Play();
    RunFor(400ms);
    player.Pause();
    RunFor(400ms);
    EXPECT_NEAR(player.Time().count(), 0.4f, 1e-3f);
    player.Play();
    // The paused 400 ms do not count: 0.4 + 0.2 = 0.6.
    RunFor(200ms);
    EXPECT_NEAR(posed, 0.6f, 1e-3f);
    player.Stop();
    EXPECT_EQ(player.Time(), Seconds(0));
    EXPECT_THAT(_events, ElementsAre("played", "paused", "played", "stopped"));

    // Held to the duration, and posed at once: no frame runs in between, and the player is
    // stopped.
    player.SetTime(5s);
    EXPECT_EQ(posed, 1);
}

} // namespace
} // namespace Testing
