/*
 * Fits tasks to the two sequence templates by turning each element hook into a transition of that
 * element. Both listen for an element's OnPostComplete and pass it to OnElementCompleted: the
 * ordered sequence then begins the next element, the unordered one counts whether all are done.
 */
#include "tutorials/tasks/sequence_tasks.h"

#include "engine/tasks/task.h"

using namespace Engine;

namespace Tutorial::TaskSystem {
namespace {

using State = Task::State;
using Transition = Task::Transition;

void LogNotReady(const Task& task) {
    Log::Error("Trying to Begin Task, that isn't initialized: {}", task.GetNode().Name());
}

} // namespace

void TaskOrderedSequenceTask::InitializeElement(const Ref<Task>& task) {
    if (task && task->CurrentState() != State::Initialized) task->MoveNext(Transition::Initialize);
}

void TaskOrderedSequenceTask::BeginElement(const Ref<Task>& task) {
    if (!task) return;
    if (task->CurrentState() != State::Initialized) return LogNotReady(*task);
    // Subscribed before Begin, so that a task which completes while it begins is still heard.
    _currentTaskDisposable = task->OnPostComplete().First().Subscribe([this, task] { OnElementCompleted(task); });
    task->MoveNext(Transition::Begin);
}

// After an element's own completion its state is Completed and this returns at once. In a forced
// one, a subscription left in place would move the cursor from 1 to 2, and ForceMoveNext then to
// 3.
void TaskOrderedSequenceTask::CompleteElement(const Ref<Task>& task) {
    if (!task || task->CurrentState() != State::InProgress) return;
    // A forced completion must not step the sequence on a second time.
    _currentTaskDisposable.Clear();
    task->MoveNext(Transition::Complete);
}

void TaskOrderedSequenceTask::ResetElement(const Ref<Task>& task) {
    if (!task) return;
    if (task->CurrentState() == State::Completed) task->MoveNext(Transition::Reset);
    // Reset is taken only from Completed, so a running element is completed first. One that has
    // not begun is left as it is.
    if (task->CurrentState() == State::InProgress) {
        CompleteElement(task);
        task->MoveNext(Transition::Reset);
    }
}

Observable<Ref<Task>> TaskOrderedSequenceTask::CurrentWithSubTasks() {
    const Ref<Task> self(*this);
    return CurrentProperty()
        .Merge(OnPostReset().Select([self] { return Ref<Task>(self); }))
        .SelectSwitch([self](const Ref<Task>& task) {
            const auto nested = task.As<TaskOrderedSequenceTask>();
            // The sequence itself arrives here after a reset; without the second test it would
            // call this method on itself without end.
            if (!nested || task == self)
                return Observable<Ref<Task>>::Create([task](const Observer<Ref<Task>>& out) { out.OnNext(task); });
            return nested->CurrentWithSubTasks().StartWith(task);
        });
}

void TaskUnorderedSequenceTask::InitializeElement(const Ref<Task>& task) {
    if (task) task->MoveNext(Transition::Initialize);
}

void TaskUnorderedSequenceTask::BeginElement(const Ref<Task>& task) {
    if (!task) return;
    if (task->CurrentState() != State::Initialized) return LogNotReady(*task);
    // Tied to the sequence's run, which ends before PreComplete: completing the remaining elements
    // there does not report back here.
    task->OnPostComplete().First().Subscribe([this, task] { OnElementCompleted(task); }).AddTo(TaskDisposable());
    task->MoveNext(Transition::Begin);
}

void TaskUnorderedSequenceTask::CompleteElement(const Ref<Task>& task) {
    // When the sequence completes, elements that are done already come through here too, and a
    // second Complete would be logged as invalid.
    if (task && task->CurrentState() != State::Completed) task->MoveNext(Transition::Complete);
}

void TaskUnorderedSequenceTask::ResetElement(const Ref<Task>& task) {
    if (task) task->MoveNext(Transition::Reset);
}

bool TaskUnorderedSequenceTask::IsCompleted(const Ref<Task>& task) const {
    // The state changes before a delayed announcement, so an element still waiting out its delay
    // already counts.
    return task && task->CurrentState() == State::Completed;
}

} // namespace Tutorial::TaskSystem
