/*
 * Applies changes to a queue that makes them one after another, and reads the order from the names
 * they write to `made`. Some changes finish within their call; others keep the queue busy until
 * the test completes their task source. Holding stops what waits, not a change already started.
 * The last test follows this member's own commands from their registration to the echo that
 * completes them, or to the time limit that gives up the wait.
 */
#include "engine/core/log.h"
#include "rooms/sync/room_changes.h"
#include "support/world_test.h"

using namespace Engine;
using namespace Networking;

namespace {

// A coroutine, so the exception ends up in the returned task and not at the call; `why` is taken
// by value so that the coroutine keeps its own copy.
Task<> Fails(std::string why) {
    co_await Task<>();
    throw std::runtime_error(why);
}

class RoomChangesTest : public Testing::WorldTest {
protected:
    /// A change that writes its name when it is made.
    RoomChanges::Change Writes(std::string name) {
        return RoomChanges::AtOnce([this, name] { made.push_back(name); });
    }
    /// One that writes its name when it starts, and ends when `done` does.
    RoomChanges::Change WaitsFor(std::string name, TaskSource<> done) {
        // `done` is captured by copy, and copies share one result: SetResult on the test's own
        // source ends this task too.
        return [this, name, done] {
            made.push_back(name);
            return done.GetTask();
        };
    }

    RoomChanges changes;
    std::vector<std::string> made;
};

TEST_F(RoomChangesTest, EachWaitsForTheOneBeforeItToBeMade) {
    const TaskSource<> loading;
    changes.Apply(WaitsFor("system", loading));
    changes.Apply(Writes("level"));
    RunFrames(3);
    EXPECT_EQ(made, std::vector<std::string>{"system"});
    EXPECT_TRUE(changes.Busy());
    loading.SetResult();
    RunUntil([&] { return !changes.Busy(); });
    EXPECT_EQ(made, (std::vector<std::string>{"system", "level"}));
    EXPECT_EQ(changes.Made(), 2u);
}

TEST_F(RoomChangesTest, WhileAJoinerWaitsForTheRoomsStateAllIsHeldAndTheStateGoesFirst) {
    changes.Hold();
    changes.Apply(Writes("hide"));
    changes.Apply(Writes("fade"));
    RunFrames(3);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(changes.Waiting(), 2u);
    changes.Release(Writes("snapshot"));
    RunUntil([&] { return !changes.Busy(); });
    EXPECT_EQ(made, (std::vector<std::string>{"snapshot", "hide", "fade"}));

    // Held again in the middle of a change: the rest wait for the next state.
    const TaskSource<> loading;
    changes.Apply(WaitsFor("system", loading));
    changes.Apply(Writes("level"));
    changes.Hold();
    loading.SetResult();
    RunFrames(3);
    EXPECT_EQ(made.back(), "system");
    changes.Clear();
    EXPECT_FALSE(changes.Busy()) << "A member that left holds nothing for the next room";
    changes.Apply(Writes("next room"));
    // No frame runs after Apply: an idle queue makes a change within the call, and Clear has
    // lifted the hold as well.
    EXPECT_EQ(made.back(), "next room");
}

TEST_F(RoomChangesTest, AFailureIsLoggedOnceAndACancellationNotAtAllAndTheRestAreMade) {
    Testing::ExpectError("A change of the room could not be made here: the system is missing");
    int told = 0;
    const Log::Listener listening([&told](Log::Level, std::string_view) { ++told; });
    changes.Apply([] { return Fails("the system is missing"); });
    // Without co_await or co_return this is a plain lambda, so it throws at the call, before there
    // is a task to fail.
    changes.Apply([]() -> Task<> { throw OperationCancelled(); });
    changes.Apply(Writes("after"));
    RunUntil([&] { return !changes.Busy(); });
    EXPECT_EQ(made, std::vector<std::string>{"after"});
    // The failed and the cancelled change count as made too: 1 + 1 + 1.
    EXPECT_EQ(changes.Made(), 3u);
    EXPECT_EQ(told, 1);
}

TEST_F(RoomChangesTest, AnOwnCommandWaitsForItsEchoAndALateEchoIsStillKnownForOwn) {
    OwnCommands own;
    const OwnCommands::Sent first = own.Add(), second = own.Add();
    EXPECT_NE(first.id, second.id);
    ASSERT_EQ(first.id.size(), 16u);
    // The wire form stores the third group of the GUID low byte first, which puts the version
    // digit in byte 7 and not in byte 6.
    EXPECT_EQ(first.id[7] >> 4, 4) << "A version 4 GUID, in its wire form";

    const Task<> echoed = own.Echo(first.id, Seconds(1));
    RunFrames(3);
    EXPECT_FALSE(echoed.IsCompleted());
    const std::optional<TaskSource<>> heard = own.Heard(first.id);
    ASSERT_TRUE(heard);
    heard->SetResult();
    RunUntil([&] { return echoed.IsCompleted(); });
    EXPECT_NO_THROW(echoed.Result());
    EXPECT_TRUE(first.made.IsCompleted());

    const Task<> late = own.Echo(second.id, Seconds(1));
    RunFor(std::chrono::seconds(2));
    EXPECT_THROW(late.Result(), OperationCancelled);
    // The wait ended after one second, but the id stays registered until it is heard. This first
    // Heard takes it out, so the next finds nothing and the count ends at 0.
    EXPECT_TRUE(own.Heard(second.id)) << "Its echo is still this member's, and not another's";
    EXPECT_FALSE(own.Heard(second.id));
    EXPECT_FALSE(own.Heard(Bytes(3, 0)));
    EXPECT_EQ(own.Count(), 0u);
}

} // namespace
