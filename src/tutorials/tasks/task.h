#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "foundation/lifetime/disposable_behaviour.h"

/// A state machine for guided exercises, set up in a scene: tasks in sequences, each moved through four states by four
/// transitions that it announces. Nothing makes tasks at run time.
namespace Tutorial::TaskSystem {

/// One exercise, or a part of one. Only `MoveNext` changes its state, and a transition that its state does not take is
/// logged and ignored. Each step raises its two events and calls its two hooks, which a subclass extends.
class Task : public DisposableBehaviour {
public:
    enum class State { Uninitialized, Initialized, InProgress, Completed };
    enum class Transition { Initialize, Begin, Complete, Reset };
    struct Setup {
        bool warpOnStart = false;
        Engine::Ref<Engine::Node> startPositionOverride;
        /// The completion is announced that long after the state has changed.
        bool delayComplete = false;
        Engine::Seconds delayTime{};
    };
    explicit Task(Setup setup) : _task(std::move(setup)) {}
    Task();

    void MoveNext(Transition transition);
    State CurrentState() const { return _currentState.Value(); }
    /// The present state, then each change.
    Engine::Observable<State> CurrentStateProperty() const { return _currentState; }
    /// What lives as long as the present run, from one Initialize, Complete or Reset to the next.
    Engine::CompositeDisposable& TaskDisposable() { return *_taskDisposable; }
    Engine::Node& StartPosition() const {
        return _task.startPositionOverride ? *_task.startPositionOverride : GetNode();
    }
    bool WarpOnStart() const { return _task.warpOnStart; }

    // Each fires after the step's hook of the same name.
    Engine::Observable<> OnPreInitialize() const { return _preInitialize; }
    Engine::Observable<> OnPostInitialize() const { return _postInitialize; }
    Engine::Observable<> OnPreBegin() const { return _preBegin; }
    Engine::Observable<> OnPostBegin() const { return _postBegin; }
    Engine::Observable<> OnPreComplete() const { return _preComplete; }
    Engine::Observable<> OnPostComplete() const { return _postComplete; }
    Engine::Observable<> OnPreReset() const { return _preReset; }
    Engine::Observable<> OnPostReset() const { return _postReset; }

    static std::string_view NameOf(State state);
    static std::string_view NameOf(Transition transition);

protected:
    virtual void PreInitialize() {}
    virtual void PostInitialize() {}
    virtual void PreBegin() {}
    virtual void PostBegin() {}
    virtual void PreComplete() {}
    virtual void PostComplete() {}
    virtual void PreReset() {}
    virtual void PostReset() {}

private:
    void RenewRun();
    void Announce(Engine::Subject<>& pre, void (Task::*preHook)(), State state, void (Task::*postHook)(),
                  Engine::Subject<>& post);

    Setup _task;
    Engine::ReactiveProperty<State> _currentState{State::Uninitialized};
    std::unique_ptr<Engine::CompositeDisposable> _taskDisposable = std::make_unique<Engine::CompositeDisposable>();
    Engine::Subject<> _preInitialize, _postInitialize, _preBegin, _postBegin, _preComplete, _postComplete, _preReset,
        _postReset;
};

/// Begins a scene's main task on its first frame, and again each time it is initialised anew.
class TaskController final : public DisposableBehaviour {
public:
    explicit TaskController(Engine::Ref<Task> mainTask) : _mainTask(std::move(mainTask)) {}

private:
    void OnFirstFrame() override;

    Engine::Ref<Task> _mainTask;
};

} // namespace Tutorial::TaskSystem
