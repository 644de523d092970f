/*
 * Drives one coroutine to its outcome and then wakes those who wait for it. `_running` marks the
 * time in which the coroutine is executing and must not be destroyed; `_completed` makes the
 * outcome final. The end comes through `Finish`, or through `Abandon` when `_life` is disposed
 * from outside.
 */
#include "engine/tasks/task_state.h"

#include "engine/core/log.h"
#include "engine/reactive/scheduler.h"
#include "engine/tasks/cancellation.h"

#include <utility>

namespace Engine::Detail {

TaskState::~TaskState() {
    _waiters.Dispose();
    if (!_error || _errorSeen) return;
    try {
        std::rethrow_exception(_error);
    } catch (const OperationCancelled&) {
    } catch (...) {
        Log::CurrentException("a task");
    }
}

void TaskState::Start(std::coroutine_handle<> coroutine, const Object* owner) {
    _coroutine = coroutine;
    _running = true;
    _life = Subscription([self = shared_from_this()] { self->Abandon(); });
    if (owner) owner->EndWithThis(_life);
    if (Scheduler* scheduler = Scheduler::CurrentIfAny()) scheduler->Adopt(_life);
}

void TaskState::Suspend() {
    _running = false;
    // The owner died under the running coroutine, which could not be destroyed then.
    if (_life.IsDisposed()) shared_from_this()->Abandon();
}

void TaskState::Resume() {
    // A wake-up may come while the coroutine runs or after it was destroyed, and then does
    // nothing.
    if (_running || !_coroutine) return;
    _running = true;
    _coroutine.resume();
}

void TaskState::Finish() {
    // Destroying the coroutine releases its promise's reference to this state, which could be the
    // last one.
    const auto self = shared_from_this();
    // Set before `_life` is disposed, so that an `Abandon` called from there returns at once and
    // leaves the outcome alone.
    _completed = true;
    if (_coroutine) std::exchange(_coroutine, {}).destroy();
    _life.Dispose();
    _waiters.Complete();
}

void TaskState::Abandon() {
    if (_running || _completed) return;
    _completed = true;
    _error = std::make_exception_ptr(OperationCancelled());
    std::exchange(_coroutine, {}).destroy();
    // Those who wait hear of it in the next frame, and not in the middle of someone's destruction.
    if (Scheduler* scheduler = Scheduler::CurrentIfAny(); scheduler && _waiters.HasSinks())
        scheduler->After({}, TimeBase::Real, [self = shared_from_this()] { self->_waiters.Complete(); });
}

void TaskState::RethrowIfFaulted() {
    _errorSeen = true;
    if (_error) std::rethrow_exception(_error);
}

Subscription TaskState::Await(TaskState& waiter) {
    const Sink sink([](const void*) {}, [waiter = waiter.shared_from_this()] { waiter->Resume(); });
    _waiters.Add(sink);
    return sink.Life();
}

} // namespace Engine::Detail
