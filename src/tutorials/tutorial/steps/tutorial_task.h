#pragma once

#include "engine/devices/key_code.h"
#include "engine/scene/node.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "tutorials/tutorial/tutorial_types.h"

namespace InputElements {
class Button;
}

namespace Tutorial {

class TutorialManager;

namespace TutorialTasks {

using TaskSystem::TutorialTasks::SupportedTutorialControllers;

/// One step of the guided tutorial: it prints the lines of its lesson on the monitor, acts out the input on a
/// demonstration controller, waits for the user in stages, and then puts the props back and hands over to the step that
/// it names. It lives on a node of its own under the tutorial area, active only while the step runs.
class TutorialTask : public DisposableBehaviour {
public:
    struct Setup {
        /// The name of its texts' keys; each step passes its own.
        std::string taskName;
        bool resetBoneItem = true;
        Engine::Ref<TutorialTask> nextTask;
    };
    explicit TutorialTask(Setup setup);
    ~TutorialTask() override;

    const std::string& TaskName() const { return _base.taskName; }
    const Engine::Ref<TutorialTask>& NextTask() const { return _base.nextTask; }
    void SetNextTask(Engine::Ref<TutorialTask> next) { _base.nextTask = std::move(next); }
    bool ResetBoneItem() const { return _base.resetBoneItem; }
    bool Running() const { return _running; }

    virtual void StartTask();
    /// `next` goes on along the chain, unless the tutorial was cancelled.
    virtual void EndTask(bool next);
    /// Starts the next step and gives it, or none after the last.
    Engine::Ref<TutorialTask> GoToNextTask();

    static Engine::Ref<Tutorial::TutorialManager> TutorialManager();

protected:
    /// Holds every subscription of the present run; made anew at each start.
    Engine::CompositeDisposable& Disposable() { return *_disposable; }
    SupportedTutorialControllers ControllersType() const;
    void PrintText(int order) const;
    void SetAllInactive() const;
    static void ResetSceneObject(Engine::Node& node, Engine::Vec3 position);
    void ResetSceneObjectsTransform() const;
    /// A key of the keyboard with the tutorial's hold time, owned by this run.
    InputElements::Button& Key(Engine::KeyCode key);

private:
    Setup _base;
    std::unique_ptr<Engine::CompositeDisposable> _disposable = std::make_unique<Engine::CompositeDisposable>();
    std::vector<std::unique_ptr<InputElements::Button>> _keys;
    Engine::SerialDisposable _stopDisposable;
    bool _running = false;
};

} // namespace TutorialTasks
} // namespace Tutorial
