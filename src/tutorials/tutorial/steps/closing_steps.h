#pragma once

#include "tutorials/tutorial/steps/tutorial_task.h"

namespace Tutorial::TutorialTasks {

/// Aim with the teleport input, then go to a mark on the floor; the monitor comes along.
class TeleportTutorialTask final : public TutorialTask {
public:
    /// A point at the height of the eyes over the mark.
    explicit TeleportTutorialTask(Engine::Ref<Engine::Node> targetPosition)
        : TutorialTask({.taskName = "teleport"}), _targetPosition(std::move(targetPosition)) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    void Aimed();
    void AnimateController();
    void StopDemo();

    Engine::Ref<Engine::Node> _targetPosition;
    Engine::SerialDisposable _positionDisposable, _teleportDisposable, _transformDisposable;
    std::function<void()> _endHighlight;
};

/// Open the radial menu where there is one, then undo, then redo.
class UndoRedoTutorialTask final : public TutorialTask {
public:
    UndoRedoTutorialTask() : TutorialTask({.taskName = "undoredo"}) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    void MenuOpened();
    void UndoPressed();
    /// The click of that stage, or none where the controller has nothing for it.
    std::optional<Engine::Observable<>> StageInput(bool undo);

    Engine::SerialDisposable _menuDisposable, _undoDisposable, _redoDisposable, _valueDisposable;
    std::function<void()> _endHighlight;
    Engine::Vec2 _currentPosition{};
};

/// The last press; its end cancels the tutorial, so no step follows.
class FinishTutorialTask final : public TutorialTask {
public:
    FinishTutorialTask() : TutorialTask({.taskName = "finish"}) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    std::function<void()> _end;
    bool _ending = false;
};

} // namespace Tutorial::TutorialTasks
