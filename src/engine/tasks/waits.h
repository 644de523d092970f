#pragma once

#include "engine/reactive/scheduler.h"
#include "engine/tasks/task.h"

#include <vector>

namespace Engine {

/// Something to `co_await`: a condition that is tested at once, and then once a frame for as long as the task lives.
/// While it does not hold, a cancelled token ends the wait with `OperationCancelled`.
class [[nodiscard]] Wait {
public:
    Wait(std::function<bool()> condition, CancellationToken token, Phase phase = Phase::Frame)
        : _condition(std::move(condition)), _token(std::move(token)), _phase(phase) {}

    bool await_ready() const { return _condition(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) {
        Suspend(*waiter.promise().state);
    }
    void await_resume();

private:
    void Suspend(Detail::TaskState& waiter);

    std::function<bool()> _condition;
    CancellationToken _token;
    Phase _phase;
    SerialDisposable _polling;
    std::exception_ptr _error;
};

Wait WaitUntil(std::function<bool()> condition, CancellationToken token = {});
Wait Delay(Seconds delay, CancellationToken token = {}, TimeBase base = TimeBase::Scaled);
Wait DelayFrames(int count, CancellationToken token = {});
Wait NextFrame(CancellationToken token = {});
/// The next time that the frame reaches `phase`, which may be in this frame.
Wait NextPhase(Phase phase);

/// Waits for all, also after one has failed; then fails with the first failure.
Task<> WhenAll(std::vector<Task<>> tasks);

/// Runs `work` on a worker and gives its result, or its exception, on the main thread. The work goes on even if nobody
/// waits any longer, so it must own what it uses: never capture `this`.
template <class F, class T = std::invoke_result_t<F>>
Task<T> RunOnWorker(F work) {
    struct Job {
        std::optional<F> work;
        decltype(Detail::TaskResult<T>::value) value;
        std::exception_ptr error;
        std::atomic<bool> done;
    };
    const auto job = std::make_shared<Job>();
    job->work.emplace(std::move(work));
    Scheduler::Current().Work([job] {
        try {
            if constexpr (std::is_void_v<T>)
                (*job->work)();
            else
                job->value.emplace((*job->work)());
        } catch (...) {
            job->error = std::current_exception();
        }
        job->done = true;
    });
    // Never in the frame that asked, so that the order of events does not depend on the worker's speed.
    co_await NextFrame();
    co_await WaitUntil([&job] { return job->done.load(); });
    job->work.reset(); // What it captured is released on the main thread.
    if (job->error) std::rethrow_exception(job->error);
    if constexpr (!std::is_void_v<T>) co_return std::move(*job->value);
}

} // namespace Engine
