#pragma once

#include "engine/core/object.h"
#include "engine/reactive/sink.h"

#include <coroutine>
#include <exception>
#include <memory>

namespace Engine::Detail {

/// What a `Task<T>` is apart from its value: the coroutine, its outcome and who waits for it.
class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    /// Logs a failure that nobody looked at.
    ~TaskState();

    /// The coroutine is dropped when `owner`, if any, or the world dies.
    void Start(std::coroutine_handle<> coroutine, const Object* owner);
    /// The last thing that an awaiter does; it may destroy the coroutine, and the awaiter with it.
    void Suspend();
    void Resume();
    void SetError(std::exception_ptr error) { _error = std::move(error); }
    /// Destroys the coroutine, if there is one, and resumes those who wait.
    void Finish();

    bool IsCompleted() const { return _completed; }
    bool IsFaulted() const { return _completed && _error; }
    void RethrowIfFaulted();
    /// The one who waited for this has gone: a failure still to come is nobody's to report.
    void Disown() { _errorSeen = true; }
    /// Resumes `waiter` when this one is finished.
    Subscription Await(TaskState& waiter);

private:
    void Abandon();

    std::coroutine_handle<> _coroutine;
    Subscription _life;
    Broadcaster _waiters;
    std::exception_ptr _error;
    bool _running = false, _completed = false, _errorSeen = false;
};

} // namespace Engine::Detail
