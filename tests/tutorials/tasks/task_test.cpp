/*
 * Drives tasks through their transitions by hand and checks what follows, from a lone task through
 * sequences and a controller to tasks bound to a timeline. A transition acts at once, so a
 * parent's reaction is checked straight after a child's MoveNext, while delays and timelines need
 * RunFor to pass their time. Initialize has to come before Begin, which is why the tests that do
 * not use a controller go through Run or make both moves themselves. Recorders attached to the
 * task properties show the order of changes as well as the final state.
 */
#include "engine/animation/sequence_player.h"
#include "support/world_test.h"
#include "tutorials/tasks/task_kinds.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using Tutorial::TaskSystem::AnimationSequenceTask;
using Tutorial::TaskSystem::OrderedSequenceTask;
using Tutorial::TaskSystem::TaskController;
using Tutorial::TaskSystem::TaskOrderedSequenceTask;
using Tutorial::TaskSystem::TaskUnorderedSequenceTask;
using Tutorial::TaskSystem::UnorderedSequenceTask;
using Task = Tutorial::TaskSystem::Task;
using State = Task::State;
using Transition = Task::Transition;
using Testing::Recorder;

class TaskTest : public Testing::WorldTest {
protected:
    // Gives the task a node of its own. That node's name is what the refusal messages end with, so
    // a test that expects an error must quote it.
    Task& NewTask(std::string name, Task::Setup setup = {}) { return NewNode(std::move(name)).Add<Task>(setup); }
    // Takes a task from Uninitialized to InProgress. Both moves are needed, since Begin is refused
    // before Initialize; a task already initialized would log an error here.
    static void Run(Task& task) {
        task.MoveNext(Transition::Initialize);
        task.MoveNext(Transition::Begin);
    }
};

TEST_F(TaskTest, OnlyTheFourTransitionsOfTheTableAreTakenAndARefusalIsLoggedAndChangesNothing) {
    Task& task = NewTask("Reading");
    // The recorder is handed the present value on subscribing, so its list opens with
    // Uninitialized before a transition is made.
    Recorder states(task.CurrentStateProperty());
    // The error is announced before the call that logs it, and it names the state the task was in
    // and the transition asked for.
    Testing::ExpectError("Invalid transition (Uninitialized -> Begin): Reading");
    task.MoveNext(Transition::Begin);
    task.MoveNext(Transition::Initialize);
    Testing::ExpectError("Invalid transition (Initialized -> Complete): Reading");
    task.MoveNext(Transition::Complete);
    Testing::ExpectError("Invalid transition (Initialized -> Initialize): Reading");
    task.MoveNext(Transition::Initialize);
    task.MoveNext(Transition::Begin);
    Testing::ExpectError("Invalid transition (InProgress -> Reset): Reading");
    task.MoveNext(Transition::Reset);
    task.MoveNext(Transition::Complete);
    task.MoveNext(Transition::Reset);
    // Eight moves were asked for and four refused. The four taken and the starting value make five
    // entries, so a refusal does not even repeat the current state to observers.
    EXPECT_EQ(states.values, (std::vector{State::Uninitialized, State::Initialized, State::InProgress, State::Completed,
                                          State::Uninitialized}));
}

TEST_F(TaskTest, TheRunsSubscriptionsEndBeforeTheCompletionIsAnnouncedWhichCanWait) {
    Task& task = NewTask("Late", {.delayComplete = true, .delayTime = 2s});
    Run(task);
    bool alive = false;
    Subject<> source;
    // Ties the subscription to the present run of the task instead of to the test.
    source.Subscribe([&] { alive = true; }).AddTo(task.TaskDisposable());
    int completions = 0;
    task.OnPreComplete().Subscribe([&] {
        // Fired from inside the handler: if the run's subscription still existed at this point,
        // alive would turn true and the next check would fail.
        source.OnNext();
        EXPECT_FALSE(alive);
    });
    task.OnPostComplete().Subscribe([&] { ++completions; });
    task.MoveNext(Transition::Complete);
    // The state changes at once. What the delay of 2 s holds back is the OnPostComplete
    // announcement.
    EXPECT_EQ(task.CurrentState(), State::Completed);
    EXPECT_EQ(completions, 0);
    // A reset does not call the announcement off.
    task.MoveNext(Transition::Reset);
    RunFor(2100ms);
    EXPECT_EQ(completions, 1);
    // The late announcement comes after the reset and leaves the state alone.
    EXPECT_EQ(task.CurrentState(), State::Uninitialized);
}

TEST_F(TaskTest, AControllerBeginsItsMainTaskAndBeginsItAgainAfterAReset) {
    Task& task = NewTask("Main");
    // The test makes no transition before the first check, so both Initialize and Begin come from
    // the controller.
    NewNode("Controller").Add<TaskController>(task);
    RunFrames();
    EXPECT_EQ(task.CurrentState(), State::InProgress);
    task.MoveNext(Transition::Complete);
    task.MoveNext(Transition::Reset);
    // The test stops at Initialize and runs no frame, so the Begin that follows is the
    // controller's immediate answer to the new state.
    task.MoveNext(Transition::Initialize);
    EXPECT_EQ(task.CurrentState(), State::InProgress);
}

TEST_F(TaskTest, AnOrderedSequenceRunsItsTasksInTurnAndCompletesAfterTheLast) {
    Task &first = NewTask("First"), &second = NewTask("Second");
    auto& sequence = NewNode("Lesson").Add<TaskOrderedSequenceTask>(
        OrderedSequenceTask<Ref<Task>>::Setup{.elements = {first, second}});
    // Subscribed while nothing runs, and again at the end Current is empty, yet the list holds
    // just the two tasks: an empty current task is not passed on.
    Recorder begun(sequence.CurrentProperty());
    Run(sequence);
    EXPECT_EQ(first.CurrentState(), State::InProgress);
    // The sequence initializes its elements up front, so that a later element needs just a Begin
    // when its turn comes.
    EXPECT_EQ(second.CurrentState(), State::Initialized);
    first.MoveNext(Transition::Complete);
    EXPECT_EQ(second.CurrentState(), State::InProgress);
    EXPECT_EQ(sequence.CurrentState(), State::InProgress);
    second.MoveNext(Transition::Complete);
    EXPECT_EQ(sequence.CurrentState(), State::Completed);
    EXPECT_FALSE(sequence.Current());
    EXPECT_EQ(begun.values, (std::vector<Ref<Task>>{first, second}));
}

TEST_F(TaskTest, ALateObserverIsGivenTheRunningTaskAndTheInnermostOneOfNestedSequences) {
    Task &a = NewTask("A"), &b = NewTask("B"), &c = NewTask("C");
    using Setup = OrderedSequenceTask<Ref<Task>>::Setup;
    auto& inner = NewNode("Inner").Add<TaskOrderedSequenceTask>(Setup{.elements = {a, b}});
    auto& outer = NewNode("Outer").Add<TaskOrderedSequenceTask>(Setup{.elements = {inner, c}});
    Run(outer);
    // Subscribed after the elements began: the monitor of a lesson opened midway.
    Recorder current(outer.CurrentProperty());
    // Walks down from the outer sequence: a new subscriber gets inner first and then a, the task
    // running inside it.
    Recorder innermost(outer.CurrentWithSubTasks());
    EXPECT_EQ(current.values, (std::vector<Ref<Task>>{inner}));
    EXPECT_EQ(innermost.values, (std::vector<Ref<Task>>{inner, a}));
    a.MoveNext(Transition::Complete);
    EXPECT_EQ(innermost.values.back(), Ref<Task>(b));
    // One call goes through two levels: b is the last of inner, so inner completes, and that makes
    // outer begin c.
    b.MoveNext(Transition::Complete);
    EXPECT_EQ(innermost.values.back(), Ref<Task>(c));
    c.MoveNext(Transition::Complete);
    // Outer was completed by c and may therefore be reset. With no element running, the stream
    // falls back to the outer sequence itself.
    outer.MoveNext(Transition::Reset);
    EXPECT_EQ(innermost.values.back(), Ref<Task>(outer));
}

TEST_F(TaskTest, AForcedStepCompletesTheRunningTaskAndBeginsExactlyTheNext) {
    Task &first = NewTask("First"), &second = NewTask("Second"), &third = NewTask("Third");
    auto& sequence = NewNode("Lesson").Add<TaskOrderedSequenceTask>(
        OrderedSequenceTask<Ref<Task>>::Setup{.elements = {first, second, third}, .autoMoveNext = false});
    Run(sequence);
    // Without stepping on by itself, a completion leaves the next waiting.
    first.MoveNext(Transition::Complete);
    EXPECT_EQ(second.CurrentState(), State::Initialized);
    // First is already completed, so this step has nothing to complete and just begins the second.
    EXPECT_TRUE(sequence.ForceMoveNext());
    EXPECT_EQ(second.CurrentState(), State::InProgress);
    // Now a task is running. It is completed and the third begins, once: a completion does not
    // step on by itself here, so the third is not passed over.
    EXPECT_TRUE(sequence.ForceMoveNext());
    EXPECT_EQ(second.CurrentState(), State::Completed);
    EXPECT_EQ(third.CurrentState(), State::InProgress);
}

TEST_F(TaskTest, AnUnorderedSequenceCompletesWithTheLastOfItsTasks) {
    Task &a = NewTask("A"), &b = NewTask("B"), &c = NewTask("C", {.delayComplete = true, .delayTime = 1s});
    auto& sequence =
        NewNode("All").Add<TaskUnorderedSequenceTask>(UnorderedSequenceTask<Ref<Task>>::Setup{.elements = {a, b, c}});
    Run(sequence);
    for (Task* task : {&a, &b, &c}) EXPECT_EQ(task->CurrentState(), State::InProgress);
    a.MoveNext(Transition::Complete);
    b.MoveNext(Transition::Complete);
    // Two of three are complete, so the sequence still runs.
    EXPECT_EQ(sequence.CurrentState(), State::InProgress);
    // The delayed one is done at once, but the sequence waits for its announcement.
    c.MoveNext(Transition::Complete);
    EXPECT_EQ(c.CurrentState(), State::Completed);
    EXPECT_EQ(sequence.CurrentState(), State::InProgress);
    RunFor(1100ms);
    EXPECT_EQ(sequence.CurrentState(), State::Completed);
}

TEST_F(TaskTest, ATimelineThatHoldsAtItsEndCompletesThereAndAPauseWaitsLonger) {
    Node& node = NewNode("Timeline");
    // With Hold the player stays at its last frame instead of stopping, so the end has to be
    // recognised by the time played.
    auto& player = node.Add<SequencePlayer>({.duration = 2s, .wrapMode = SequencePlayer::WrapMode::Hold});
    auto& task = node.Add<AnimationSequenceTask>(player);
    Run(task);
    RunFor(1s);
    player.Pause();
    RunFor(2s);
    // Three seconds have passed, more than the timeline's two, but one second of it has been
    // played.
    EXPECT_EQ(task.CurrentState(), State::InProgress);
    player.Play();
    // Played time is now about 1.8 s, just short of the end; the next 400 ms bring it to about 2.2
    // s.
    RunFor(800ms);
    EXPECT_EQ(task.CurrentState(), State::InProgress);
    RunFor(400ms);
    EXPECT_EQ(task.CurrentState(), State::Completed);
}

TEST_F(TaskTest, ATimelineThatDoesNotHoldCompletesWhenItStops) {
    Node& node = NewNode("Timeline");
    // Without Hold the player stops by itself after 1 s. The checks at 0.5 s and 1.2 s lie on both
    // sides of that.
    auto& player = node.Add<SequencePlayer>({.duration = 1s});
    auto& task = node.Add<AnimationSequenceTask>(player);
    Run(task);
    RunFor(500ms);
    EXPECT_EQ(task.CurrentState(), State::InProgress);
    RunFor(700ms);
    EXPECT_EQ(task.CurrentState(), State::Completed);
}

} // namespace
