#pragma once

#include "tutorials/tasks/sequence_tasks.h"
#include "tutorials/tutorial/tutorial_types.h"

namespace Engine {
class Collider;
class SequencePlayer;
class Renderer;
} // namespace Engine
namespace Views::UI {
class InteractiveUIElement;
}

namespace Tutorial {
class TutorialManager;
}

/// The tasks that a lesson is put together from.
namespace Tutorial::TaskSystem {

/// Plays a timeline, and completes when it stops, or when it reaches its end while it holds there.
class AnimationSequenceTask final : public Task {
public:
    explicit AnimationSequenceTask(Engine::Ref<Engine::SequencePlayer> sequencePlayer)
        : _sequencePlayer(std::move(sequencePlayer)) {}
    const Engine::Ref<Engine::SequencePlayer>& SequencePlayer() const { return _sequencePlayer; }

private:
    void PostBegin() override;
    void WatchHold();

    Engine::Ref<Engine::SequencePlayer> _sequencePlayer;
    Engine::SerialDisposable _holdWatch;
};

/// Completes on the first click of its widget.
class ClickableTask final : public Task {
public:
    explicit ClickableTask(Engine::Ref<Views::UI::InteractiveUIElement> clickable) : _clickable(std::move(clickable)) {}

private:
    void PostBegin() override;

    Engine::Ref<Views::UI::InteractiveUIElement> _clickable;
};

namespace TutorialTasks {

/// A part of a lesson: it prints its line on the tutorial's monitor when it begins, and may play a timeline alongside.
class TutorialSubTask : public Task {
public:
    struct Setup {
        Task::Setup task;
        std::string taskName; ///< Of its text's key.
        int order = -1;       ///< The line to print; none if negative.
        Engine::Ref<Task> animation;
    };
    explicit TutorialSubTask(Setup setup) : Task(setup.task), _sub(std::move(setup)) {}
    const std::string& TaskName() const { return _sub.taskName; }
    Engine::Ref<Tutorial::TutorialManager> TutorialManager() const;

protected:
    void PostInitialize() override;
    void PostBegin() override;
    void PostComplete() override;

private:
    Setup _sub;
    Engine::Ref<Tutorial::TutorialManager> _manager;
};

/// Completes when its widget is clicked, which glows meanwhile.
class ClickInteractiveElement final : public TutorialSubTask {
public:
    struct Element {
        Engine::Ref<Views::UI::InteractiveUIElement> interactiveElement;
        bool turnOffInteractiveElementOnInitialize = true;
        Engine::Color highlightColor = Engine::Colors::Cyan;
        Engine::Seconds animationTime{0.5};
    };
    ClickInteractiveElement(Setup setup, Element element) : TutorialSubTask(std::move(setup)), _element(element) {}

private:
    void PostInitialize() override;
    void PreBegin() override;
    void PostBegin() override;
    void PostComplete() override;

    Element _element;
    Engine::Ref<Engine::Renderer> _interactiveMeshRenderer;
    Engine::Color _originalColor = Engine::Colors::White;
};

/// Completes when the player's head enters its target.
class TeleportTutorial final : public TutorialSubTask {
public:
    TeleportTutorial(Setup setup, Engine::Ref<Engine::Collider> placeToTeleport)
        : TutorialSubTask(std::move(setup)), _placeToTeleport(std::move(placeToTeleport)) {}
    /// Whether the collider is of the player's head.
    static bool IsObjectPlayer(const Engine::Collider& collider);

private:
    void PostInitialize() override;
    void PostBegin() override;
    void PostComplete() override;

    Engine::Ref<Engine::Collider> _placeToTeleport;
};

/// A lesson: an ordered sequence of tasks that takes the tutorial's props as they stand, and puts them back at its end.
class TutorialNewTask final : public TaskOrderedSequenceTask {
public:
    struct Lesson {
        bool resetBoneItem = true;
        Engine::Ref<Tutorial::TutorialManager> tutorialManager;
        /// What the lesson moves, put back at its end.
        Engine::Ref<Engine::Node> model;
    };
    TutorialNewTask(OrderedSequenceTask::Setup setup, Lesson lesson)
        : TaskOrderedSequenceTask(std::move(setup)), _lesson(std::move(lesson)) {}

private:
    void PreInitialize() override;
    void PreBegin() override;
    void PostComplete() override;

    Lesson _lesson;
    std::optional<Engine::Pose> _modelOriginalTransform;
};

} // namespace TutorialTasks
} // namespace Tutorial::TaskSystem
