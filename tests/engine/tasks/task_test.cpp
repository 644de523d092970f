#include "engine/core/workers.h"
#include "engine/tasks/waits.h"
#include "support/world_test.h"

#include <future>
#include <latch>
#include <thread>

using namespace Engine;
using namespace std::chrono_literals;

using Tasks = Testing::WorldTest;

namespace {

Task<int> Answer(Seconds delay, CancellationToken token = {}) {
    co_await Delay(delay, token);
    co_return 42;
}

Task<int> PlusOne(Task<int> task) {
    co_return co_await task + 1;
}

struct Sleeper : Component {
    Task<int> Sleep(std::shared_ptr<int> held) {
        co_await WaitUntil([this] { return GetNode().Name() == "awake"; });
        co_return *held;
    }
};

struct Caller : Component {
    Task<> Call(Task<int> call) { co_await call; }
};

} // namespace

TEST_F(Tasks, RunToTheirFirstRealWaitAndServeSeveralCallers) {
    EXPECT_EQ(PlusOne(Answer(0s)).Result(), 43);

    const Task<int> slow = Answer(1s), one = PlusOne(slow), other = PlusOne(slow);
    RunFor(980ms);
    EXPECT_FALSE(slow.IsCompleted());
    RunFrames();
    EXPECT_EQ(one.Result() + other.Result(), 86);
}

TEST_F(Tasks, DieWithTheirOwnerAndCancelThoseWhoWait) {
    Node& node = NewNode("asleep");
    const auto held = std::make_shared<int>();
    const Task<int> waiter = PlusOne(node.Add<Sleeper>().Sleep(held));
    node.Destroy();
    RunFrames();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_THROW(Await(waiter), OperationCancelled);
}

// A call to a service that dies with its caller gone, as when a room ends, reports nothing: nobody asks any more.
TEST_F(Tasks, AFailureThatComesAfterItsWaiterDiedIsNobodysError) {
    Node& node = NewNode("caller");
    auto release = std::make_shared<std::promise<void>>();
    const Task<int> call = RunDetached([released = release->get_future().share()]() -> int {
        released.wait_for(60s);
        throw std::runtime_error("the service has gone");
    });
    node.Add<Caller>().Call(call);
    RunFrames();
    node.Destroy();
    RunFrames();
    release->set_value();
    // The failure arrives in some later frame; the test's log check fails if it is reported when the call ends here.
    for (int frame = 0; frame < 100'000 && !call.IsCompleted(); ++frame) RunFrames();
    EXPECT_TRUE(call.IsFaulted());
}

TEST_F(Tasks, CancellationCanBeLinkedAndTimed) {
    CancellationSource timeOut;
    timeOut.CancelAfter(1s);
    const CancellationSource linked({timeOut.Token()});
    Time::SetScale(0);
    EXPECT_THROW(Await(Answer(5s, linked.Token())), OperationCancelled);
    EXPECT_LT(Time::Now(TimeBase::Real), 1.1s);
}

TEST_F(Tasks, WorkersGiveTheirResultOrFailureToTheMainThread) {
    const auto sum = RunOnWorker([] {
        std::atomic<std::size_t> total;
        ParallelFor(100, [&](std::size_t i) { ParallelFor(10, [&](std::size_t) { total += i; }); });
        return total.load();
    });
    EXPECT_EQ(Await(sum), 49500u);

    // Enough indices to go out in blocks, and one more than fills them: each is visited once.
    std::vector<std::atomic<int>> visits(100'001);
    ParallelFor(visits.size(), [&](std::size_t i) { ++visits[i]; });
    EXPECT_EQ(std::ranges::count_if(visits, [](const auto& count) { return count != 1; }), 0);
    EXPECT_THROW(ParallelFor(visits.size(),
                             [](std::size_t i) {
                                 if (i == 77'777) throw std::range_error("one");
                             }),
                 std::range_error);

    Testing::ExpectError("nobody asked");
    RunOnWorker([] { ParallelFor(9, [](std::size_t) { throw std::runtime_error("nobody asked"); }); });
    RunFrames(2);
}

TEST_F(Tasks, BlockingWorkLetsTheFramesGoOnAndAnswersOnTheMainThread) {
    auto release = std::make_shared<std::promise<void>>();
    const auto answer = RunDetached([released = release->get_future().share()] {
        // Bounded, so that work that holds up the frames fails the test rather than hanging it.
        return std::string(released.wait_for(60s) == std::future_status::ready ? "released" : "never released");
    });
    const std::int64_t asked = Time::Frame();
    RunFrames(3);
    EXPECT_EQ(Time::Frame(), asked + 3);
    EXPECT_FALSE(answer.IsCompleted());
    release->set_value();
    EXPECT_EQ(Await(answer), "released");

    EXPECT_THROW(Await(RunDetached([] { throw std::range_error("refused"); })), std::range_error);
}

TEST_F(Tasks, AbandonedWorkDoesNotHoldUpQuitting) {
    const auto gate = std::make_shared<std::latch>(1);
    world->SetWaitForWorkers(false);
    RunOnWorker([gate] { gate->wait(); });
    RunFrames();
    world.reset();
    gate->count_down();
}

// A process that ends while a call still runs on its own thread tears the libraries down under it: it waits first.
TEST_F(Tasks, AQuitCanWaitForTheDetachedThreadsWhichReleaseWhatTheyOwnBeforeTheyEnd) {
    auto release = std::make_shared<std::promise<void>>();
    const auto owned = std::make_shared<int>();
    StartDetached([owned, released = release->get_future().share()] { released.wait_for(60s); });
    EXPECT_FALSE(AwaitDetachedThreads(0ms));
    release->set_value();
    EXPECT_TRUE(AwaitDetachedThreads(60s));
    EXPECT_EQ(owned.use_count(), 1);
}
