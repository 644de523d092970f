/*
 * Covers how streams deliver, filter, delay, combine and end. Subjects and properties are fed by
 * hand, RunFor and RunFrames move time along, and recorders or captured lists hold what came out.
 * The checks concern order and timing as much as values, and that ended subscriptions leave
 * nothing alive.
 */
#include "engine/reactive/frame_streams.h"
#include "engine/reactive/zip.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

using testing::ElementsAre;
using Testing::Recorder;
using Streams = Testing::WorldTest;

TEST_F(Streams, SubscribingAndDisposingDuringDeliveryAreSafe) {
    // Held by pointer so that a callback can destroy the subject in the middle of its own
    // delivery.
    auto subject = std::make_unique<Subject<int>>();
    std::vector<std::string> calls;
    Subscription second;
    subject->Subscribe([&](int value) {
        calls.push_back(fmt::format("first {}", value));
        // The nested value 2 comes back through this callback, and without the check it would
        // recurse without end.
        if (value != 1) return;
        // The second subscriber is disposed before its turn, so it hears nothing at all. The
        // newcomer misses the 1 being delivered but gets the nested 2.
        second.Dispose();
        subject->Subscribe([&](int later) {
            calls.push_back(fmt::format("newcomer {}", later));
            if (later == 3) subject.reset();
        });
        subject->OnNext(2);
    });
    second = subject->Subscribe([&] { calls.push_back("second"); });

    subject->OnNext(1);
    subject->OnNext(3);
    EXPECT_THAT(calls, ElementsAre("first 1", "first 2", "newcomer 2", "first 3", "newcomer 3"));
}

TEST_F(Streams, APropertyStoresFirstAndIsSilentOnAnEqualValue) {
    ReactiveProperty<int> property;
    // Skipping the value that the property gives on subscribing leaves this one without a value
    // until the first change.
    const ReadOnlyReactiveProperty<bool> isLarge(property.Skip(1).Select([](int value) { return value > 5; }));
    // Reading the property instead of the delivered value shows that the new value is stored
    // before subscribers are told.
    const Recorder seen(property.Select([&] { return property.Value(); }));
    const Recorder derived(isLarge);
    EXPECT_FALSE(isLarge.HasValue());

    for (const int value : {0, 1, 1, 2, 9}) property.SetValue(value);
    property.SetValueAndForceNotify(9);
    // The first 0 equals the initial value and the second 1 repeats, so both are silent. The
    // forced 9 is delivered even though it is equal.
    EXPECT_THAT(seen.values, ElementsAre(0, 1, 2, 9, 9));
    EXPECT_THAT(derived.values, ElementsAre(false, true));
    EXPECT_THAT(Recorder(property.First()).values, ElementsAre(9));
}

TEST_F(Streams, ThrottleGivesTheLastValueAfterSilenceAndDelayGivesAll) {
    Subject<int> source;
    const Observable<int> throttle = source.Throttle(400ms);
    const Recorder early(throttle), delayed(source.Delay(100ms)), beats(Interval(300ms));
    source.OnNext(1);
    RunFor(200ms);
    source.OnNext(2);
    // It joins after the 2 was sent, so it has nothing to wait for and stays empty.
    const Recorder late(throttle);

    // At 580 ms nothing is due yet: the 2 sent at 200 ms restarted the silence of 400 ms, which
    // ends at 600 ms, together with the second beat.
    RunFor(380ms);
    EXPECT_THAT(early.values, ElementsAre());
    EXPECT_THAT(beats.values, ElementsAre(0));
    RunFor(20ms);
    EXPECT_THAT(early.values, ElementsAre(2));
    EXPECT_THAT(late.values, ElementsAre());
    EXPECT_THAT(delayed.values, ElementsAre(1, 2));
    EXPECT_THAT(beats.values, ElementsAre(0, 1));
}

TEST_F(Streams, AWatchFollowsAnInactiveSubjectAndEndsWithIt) {
    Node& node = NewNode("a").SetActive(false);
    int reads = 0, ends = 0;
    std::vector<std::string> names;
    const SerialDisposable watch(
        Watch(node, [&] {
            ++reads;
            return node.Name();
        }).Subscribe([&](const std::string& name) { names.push_back(name); }, [&] { ++ends; }));
    node.SetName("b");
    RunFrames(2);
    node.Destroy();
    RunFrames(2);
    // Counted after the node is gone. A later read would go through a reference to a destroyed
    // node.
    const int readsWhenDead = reads;
    RunFrames(2);
    EXPECT_THAT(names, ElementsAre("a", "b"));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(reads, readsWhenDead);
}

TEST_F(Streams, CompositesEndEveryLinkOfAChain) {
    Subject<int> source, inner;
    const std::size_t before = Subscription::LiveCount();
    CompositeDisposable composite;
    int calls = 0;
    const auto subscribe = [&] {
        source.SelectSwitch([&] { return inner.Merge(Interval(1s)); }).Subscribe([&] { ++calls; }).AddTo(composite);
        source.OnNext(0);
        // The second value switches away from the first inner stream, so the inner value that
        // follows counts once, not twice.
        source.OnNext(0);
        inner.OnNext(0);
    };
    subscribe();
    composite.Clear();
    subscribe();
    // Clear leaves the composite usable, but after Dispose a subscription added to it ends at
    // once. The three rounds therefore count 1, 1 and 0.
    composite.Dispose();
    subscribe();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Subscription::LiveCount(), before);
}

TEST_F(Streams, ZipPairsInOrderAndEndsWhenADoneSideRunsDry) {
    Subject<int> starts;
    Subject<std::string> ends;
    std::vector<std::string> pairs;
    bool completed = false;
    const auto label = [](int start, const std::string& end) { return fmt::format("{}{}", start, end); };
    const Subscription life =
        Zip(Observable<int>(starts), Observable<std::string>(ends), label)
            .Subscribe([&](const std::string& pair) { pairs.push_back(pair); }, [&] { completed = true; });
    starts.OnNext(1);
    starts.OnNext(2);
    ends.OnNext("a");
    starts.OnNext(3);
    ends.OnNext("b");
    // The 3 is still queued, so completion waits until "c" has paired with it.
    starts.OnCompleted();
    EXPECT_FALSE(completed); // The third start still waits for its end.
    ends.OnNext("c");
    EXPECT_THAT(pairs, ElementsAre("1a", "2b", "3c"));
    EXPECT_TRUE(completed);
}
