#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task_state.h"

#include <optional>
#include <type_traits>
#include <variant>

namespace Engine {
namespace Detail {

template <class T>
struct TaskResult : TaskState {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

} // namespace Detail

/// The result of a coroutine that starts at once, runs to its first real wait, and is resumed on the main thread.
///
/// Copies share it, any number of callers may await it, and dropping it does not stop it; a failure that nobody awaits
/// is logged. A coroutine that is a member of an `Object`, or takes one by reference as its first parameter, is never
/// resumed after that object's death. Every other parameter is taken by value, and a lambda with captures cannot be a
/// coroutine; the compiler checks both.
template <class T = void>
class Task {
public:
    /// No task; it counts as completed.
    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskResult<T>> state) : _state(std::move(state)) {}

    bool IsCompleted() const { return !_state || _state->IsCompleted(); }
    bool IsFaulted() const { return _state && _state->IsFaulted(); }
    /// The value of a completed task, or its exception. A value that cannot be copied is moved out, once.
    T Result() const {
        if (!IsCompleted() || (!_state && !std::is_void_v<T>)) throw std::logic_error("The task has no result yet");
        if (_state) _state->RethrowIfFaulted();
        if constexpr (std::is_copy_constructible_v<T>)
            return *_state->value;
        else if constexpr (!std::is_void_v<T>)
            return std::move(*_state->value);
    }

    struct Awaiter {
        Task task;
        SerialDisposable waiting;

        // A waiter destroyed before the task ended (its owner died) has taken its outcome with it.
        ~Awaiter() {
            if (!task.IsCompleted()) task._state->Disown();
        }

        bool await_ready() const { return task.IsCompleted(); }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> waiter) {
            waiting = task._state->Await(*waiter.promise().state);
            waiter.promise().state->Suspend();
        }
        T await_resume() const { return task.Result(); }
    };
    Awaiter operator co_await() const { return {*this}; }

private:
    std::shared_ptr<Detail::TaskResult<T>> _state;
};

/// A task that is completed by hand. Copies share it, and only the first outcome counts.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(_state); }

    template <class... Value>
    void SetResult(Value&&... value) const {
        if (_state->IsCompleted()) return;
        _state->value.emplace(std::forward<Value>(value)...);
        _state->Finish();
    }
    void SetError(std::exception_ptr error) const {
        if (_state->IsCompleted()) return;
        _state->SetError(std::move(error));
        _state->Finish();
    }
    void Cancel() const { SetError(std::make_exception_ptr(OperationCancelled())); }

private:
    std::shared_ptr<Detail::TaskResult<T>> _state = std::make_shared<Detail::TaskResult<T>>();
};

namespace Detail {

template <class T>
struct Returns {
    std::shared_ptr<TaskResult<T>> state = std::make_shared<TaskResult<T>>();
    void return_value(T value) { state->value.emplace(std::move(value)); }
};
template <>
struct Returns<void> {
    std::shared_ptr<TaskResult<void>> state = std::make_shared<TaskResult<void>>();
    void return_void() {}
};

template <class T>
struct Promise : Returns<T> {
    const Object* owner = nullptr;

    Promise() = default;
    template <class First, class... Rest>
    explicit Promise(First& first, Rest&...) {
        if constexpr (std::is_convertible_v<First*, const Object*>) owner = std::addressof(first);
    }

    Task<T> get_return_object() {
        this->state->Start(std::coroutine_handle<Promise>::from_promise(*this), owner);
        return Task<T>(this->state);
    }
    std::suspend_never initial_suspend() { return {}; }
    auto final_suspend() noexcept {
        struct Finisher : std::suspend_always {
            void await_suspend(std::coroutine_handle<Promise> self) noexcept { self.promise().state->Finish(); }
        };
        return Finisher{};
    }
    void unhandled_exception() { this->state->SetError(std::current_exception()); }
};

template <class Parameter>
concept SafeFirstParameter = !std::is_reference_v<Parameter> || std::is_empty_v<std::remove_reference_t<Parameter>> ||
                             std::is_convertible_v<std::remove_reference_t<Parameter>*, const Object*>;

} // namespace Detail
} // namespace Engine

template <class T>
struct std::coroutine_traits<Engine::Task<T>> {
    using promise_type = Engine::Detail::Promise<T>;
};

template <class T, class First, class... Rest>
struct std::coroutine_traits<Engine::Task<T>, First, Rest...> {
    static_assert(Engine::Detail::SafeFirstParameter<First>,
                  "A coroutine may be a member only of an Engine::Object, and never a lambda with captures");
    static_assert((!std::is_reference_v<Rest> && ...), "A coroutine takes its arguments by value");
    using promise_type = Engine::Detail::Promise<T>;
};
