#pragma once

#include "engine/core/log.h"
#include "tutorials/tasks/task.h"

namespace Tutorial::TaskSystem {

/// A task whose work is a list, run one element after another; it completes after the last.
template <class T>
class OrderedSequenceTask : public Task {
public:
    struct Setup {
        Task::Setup task;
        std::vector<T> elements;
        bool autoMoveNext = true; ///< An element's completion steps on.
    };
    explicit OrderedSequenceTask(Setup setup) : Task(setup.task), _sequence(std::move(setup)) {}

    const std::vector<T>& Elements() const { return _sequence.elements; }
    /// Empty before the first element begins, and once the list is through.
    std::optional<T> Current() const {
        if (!_cursor || *_cursor >= _sequence.elements.size()) return std::nullopt;
        return _sequence.elements[*_cursor];
    }
    bool AutoMoveNext() const { return _sequence.autoMoveNext; }
    void SetAutoMoveNext(bool value) { _sequence.autoMoveNext = value; }
    /// The running element at once, then each element as it begins, also the same one again.
    Engine::Observable<T> CurrentProperty() const {
        return _current.Where([](const std::optional<T>& e) { return e.has_value(); })
            .Select([](const std::optional<T>& e) { return *e; });
    }

    using Task::MoveNext;
    /// The sequence's own step to its next element.
    void MoveNext() {
        _cursor = _cursor ? *_cursor + 1 : 0;
        if (const auto next = Current()) return BeginElementInternal(*next);
        if (CurrentState() != State::Completed) Task::MoveNext(Transition::Complete);
    }
    /// Completes the running element and steps on, whatever `AutoMoveNext` says.
    bool ForceMoveNext() {
        if (CurrentState() != State::Initialized && CurrentState() != State::InProgress) {
            Engine::Log::Error("Trying to move next on task, that is not initialized or in progress.");
            return false;
        }
        if (const auto current = Current()) CompleteElement(*current);
        MoveNext();
        return true;
    }
    void ResetCurrentElement() {
        const auto current = Current();
        if (!current) return;
        ResetElement(*current);
        InitializeElement(*current);
        BeginElementInternal(*current);
    }
    void OnElementCompleted(const T& element) {
        CompleteElement(element);
        if (_sequence.autoMoveNext) MoveNext();
    }

protected:
    virtual void InitializeElement(const T&) {}
    virtual void CompleteElement(const T&) {}
    virtual void BeginElement(const T&) {}
    virtual void ResetElement(const T&) {}

    void PreInitialize() override {
        _cursor.reset();
        for (const T& element : _sequence.elements) InitializeElement(element);
    }
    void PreBegin() override { MoveNext(); }
    void PreComplete() override {
        for (const T& element : _sequence.elements) CompleteElement(element);
    }
    void PreReset() override {
        for (const T& element : _sequence.elements) ResetElement(element);
    }

private:
    void BeginElementInternal(const T& element) {
        _current.SetValueAndForceNotify(element);
        BeginElement(element);
    }

    Setup _sequence;
    std::optional<std::size_t> _cursor;
    // Empty until the first element begins, so a late observer is given only an element that ran.
    Engine::ReactiveProperty<std::optional<T>> _current;
};

/// An ordered sequence of tasks, which drives each one's own states.
class TaskOrderedSequenceTask : public OrderedSequenceTask<Engine::Ref<Task>> {
public:
    using OrderedSequenceTask::OrderedSequenceTask;
    /// The innermost running task of nested sequences; after a reset, the sequence itself.
    Engine::Observable<Engine::Ref<Task>> CurrentWithSubTasks();

protected:
    void InitializeElement(const Engine::Ref<Task>& task) override;
    void BeginElement(const Engine::Ref<Task>& task) override;
    void CompleteElement(const Engine::Ref<Task>& task) override;
    void ResetElement(const Engine::Ref<Task>& task) override;

private:
    Engine::SerialDisposable _currentTaskDisposable;
};

/// A task whose elements all begin at once; it completes when every one has.
template <class T>
class UnorderedSequenceTask : public Task {
public:
    struct Setup {
        Task::Setup task;
        std::vector<T> elements;
    };
    explicit UnorderedSequenceTask(Setup setup) : Task(setup.task), _sequence(std::move(setup)) {}

    std::size_t ElementCount() const { return _sequence.elements.size(); }
    std::size_t CompletedElements() const {
        return std::size_t(std::ranges::count_if(_sequence.elements, [this](const T& e) { return IsCompleted(e); }));
    }
    void OnElementCompleted(const T& /*element*/) {
        if (CompletedElements() == ElementCount()) Task::MoveNext(Transition::Complete);
    }

protected:
    virtual void InitializeElement(const T&) {}
    virtual void BeginElement(const T&) {}
    virtual void CompleteElement(const T&) {}
    virtual void ResetElement(const T&) {}
    virtual bool IsCompleted(const T& element) const = 0;

    void PreInitialize() override {
        for (const T& element : _sequence.elements) InitializeElement(element);
    }
    void PreBegin() override {
        for (const T& element : _sequence.elements) BeginElement(element);
    }
    void PreComplete() override {
        for (const T& element : _sequence.elements) CompleteElement(element);
    }
    void PreReset() override {
        for (const T& element : _sequence.elements) ResetElement(element);
    }

private:
    Setup _sequence;
};

class TaskUnorderedSequenceTask : public UnorderedSequenceTask<Engine::Ref<Task>> {
public:
    using UnorderedSequenceTask::UnorderedSequenceTask;

protected:
    void InitializeElement(const Engine::Ref<Task>& task) override;
    void BeginElement(const Engine::Ref<Task>& task) override;
    void CompleteElement(const Engine::Ref<Task>& task) override;
    void ResetElement(const Engine::Ref<Task>& task) override;
    bool IsCompleted(const Engine::Ref<Task>& task) const override;
};

} // namespace Tutorial::TaskSystem
