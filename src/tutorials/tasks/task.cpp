/*
 * Runs the state machine of a task. MoveNext checks the transition against the present state, and
 * Announce raises the events and hooks around the change; Complete spells out the same order
 * itself, because its second half can be delayed. TaskController starts the cycle by initialising
 * the main task and beginning it in answer.
 */
#include "engine/tasks/task.h"

#include "engine/core/log.h"
#include "engine/reactive/frame_streams.h"
#include "tutorials/tasks/task.h"

using namespace Engine;

namespace Tutorial::TaskSystem {

Task::Task() : Task(Setup{}) {}

std::string_view Task::NameOf(State state) {
    switch (state) {
    case State::Uninitialized: return "Uninitialized";
    case State::Initialized: return "Initialized";
    case State::InProgress: return "InProgress";
    case State::Completed: return "Completed";
    }
    throw std::out_of_range("no such state");
}

std::string_view Task::NameOf(Transition transition) {
    switch (transition) {
    case Transition::Initialize: return "Initialize";
    case Transition::Begin: return "Begin";
    case Transition::Complete: return "Complete";
    case Transition::Reset: return "Reset";
    }
    throw std::out_of_range("no such transition");
}

// Runs at Initialize, Complete and Reset but not at Begin, so what is added while initialising
// lasts through the exercise. Do not keep the reference from TaskDisposable() across this call, as
// the composite is replaced.
void Task::RenewRun() {
    // The old composite may be delivering the event that led here: its subscriptions end, and it stays until the next.
    _taskDisposable->Dispose();
    _taskDisposable = std::make_unique<CompositeDisposable>();
}

// The pre event and hook still see the old state, the post ones the new. So during PreBegin, where
// a sequence begins its elements, the sequence itself is still Initialized.
void Task::Announce(Subject<>& pre, void (Task::*preHook)(), State state, void (Task::*postHook)(), Subject<>& post) {
    pre.OnNext();
    (this->*preHook)();
    _currentState.SetValue(state);
    (this->*postHook)();
    post.OnNext();
}

void Task::MoveNext(Transition transition) {
    const State state = CurrentState();
    if (state > State::Completed) throw std::out_of_range("no such state");
    // One transition for each state, in a ring: Begin on an Uninitialized task is logged and
    // changes nothing.
    const bool accepted = (state == State::Uninitialized && transition == Transition::Initialize) ||
                          (state == State::Initialized && transition == Transition::Begin) ||
                          (state == State::InProgress && transition == Transition::Complete) ||
                          (state == State::Completed && transition == Transition::Reset);
    if (!accepted) {
        Log::Error("Invalid transition ({} -> {}): {}", NameOf(state), NameOf(transition), GetNode().Name());
        return;
    }
    switch (transition) {
    case Transition::Initialize:
        RenewRun();
        Announce(_preInitialize, &Task::PreInitialize, State::Initialized, &Task::PostInitialize, _postInitialize);
        return;
    case Transition::Begin:
        Announce(_preBegin, &Task::PreBegin, State::InProgress, &Task::PostBegin, _postBegin);
        return;
    case Transition::Complete: {
        // Ends the run's subscriptions before PreComplete, on which the unordered sequence relies
        // when it completes its elements there.
        RenewRun();
        _preComplete.OnNext();
        PreComplete();
        _currentState.SetValue(State::Completed);
        // Only the post hook and event wait: with a delay of 2 seconds the state is Completed at
        // once, and OnPostComplete fires 2 seconds later.
        const auto finish = [this] {
            PostComplete();
            _postComplete.OnNext();
        };
        if (!_task.delayComplete) return finish();
        // Kept in Disposable(), which RenewRun leaves alone, so a Reset during the delay does not
        // cancel the timer.
        Timer(_task.delayTime).Subscribe(finish).AddTo(Disposable());
        return;
    }
    case Transition::Reset:
        RenewRun();
        Announce(_preReset, &Task::PreReset, State::Uninitialized, &Task::PostReset, _postReset);
        return;
    }
}

void TaskController::OnFirstFrame() {
    if (!_mainTask) return;
    // Subscribed before Initialize, which raises this event within the call. The event is the last
    // step of Announce, so the state is Initialized by then and Begin is accepted. The
    // subscription stays, and so a later Initialize begins the task again.
    _mainTask->OnPostInitialize()
        .Subscribe([task = _mainTask] {
            if (task) task->MoveNext(Task::Transition::Begin);
        })
        .AddTo(Disposable());
    _mainTask->MoveNext(Task::Transition::Initialize);
}

} // namespace Tutorial::TaskSystem
