#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/tasks/task.h"
#include "tutorials/tasks/sequence_tasks.h"
#include "tutorials/tutorial/tutorial_types.h"
#include "vr_input/controllers/controller_info.h"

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
class InteractiveObjectController;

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
    void PostReset() override;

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

/// Shows a region of the body on its own, as choosing it in the menu would, or goes back to the figure of regions.
class SelectBodyPartTask final : public TutorialSubTask {
public:
    struct Part {
        bool unselectBodyPart = false;
        /// What shows while the region is chosen.
        Engine::Ref<Engine::Node> locationBones;
        Database::LocationType location = Database::LocationType::Torso;
    };
    SelectBodyPartTask(Setup setup, Part part) : TutorialSubTask(std::move(setup)), _part(std::move(part)) {}
    /// Shows what it shows at once, and moves the body's region when there is a body; it does not wait for that.
    void Complete();

private:
    void PreBegin() override;
    void PostBegin() override;
    Engine::Task<> CompleteAsync();

    Part _part;
};

enum class InteractionSettingsEnum { MoveContainerEnabled, UndoRedoEnabled, HideEnabled, FlyingEnabled };

/// Switches a setting of the interaction, and completes a moment later.
class SetInteractionSettingTask final : public TutorialSubTask {
public:
    SetInteractionSettingTask(Setup setup, InteractionSettingsEnum setting, bool value)
        : TutorialSubTask(std::move(setup)), _setting(setting), _value(value) {}

private:
    void PostBegin() override;

    InteractionSettingsEnum _setting;
    bool _value;
};

/// The controls that a lesson can wait for. The first four are the mouse's, those up to `Options` a gamepad's (at a
/// desk, the one plugged in), and `Move` and `Start` a motion controller's; the rest belong to any controller that has
/// them.
enum class ControllerInputElements {
    LeftMouseButton,
    RightMouseButton,
    MiddleMouseButton,
    KeyboardMove,
    LeftStick,
    RightStick,
    DPad,
    DPadDown,
    DPadLeft,
    DPadRight,
    DPadUp,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    Circle,
    Cross,
    Triangle,
    Square,
    Options,
    Move,
    Start,
    Touchpad,
    TouchpadPress,
    TouchpadTouch,
    Trigger,
    Thumbstick,
    ThumbstickPress,
    Grip,
    Menu,
};

enum class ControllerInputEvents {
    OnButtonDown,
    OnButtonUp,
    OnClick,
    OnHoldStarted,
    OnHoldCompleted,
    OnDoubleClick,
    OnMoveStarted,
    OnMoveCompleted,
    OnSwipe,
};

/// One input that a use-button task waits for, on the kinds of controller that it lists.
struct UseButtonEvent {
    std::vector<SupportedTutorialControllers> controllers;
    ControllerInputElements inputElement = ControllerInputElements::Trigger;
    ControllerInputEvents controllerInputEvent = ControllerInputEvents::OnClick;

    /// A stream for each listed kind that is `controllersType`; none at all without a controller, for a control
    /// that it lacks, or for one of another kind of controller, which is logged.
    std::optional<std::vector<Engine::Observable<>>>
    ObservableEvent(const Engine::Ref<InteractiveObjectController>& controller,
                    SupportedTutorialControllers controllersType) const;
};

/// Completes when the user works one of its inputs, or, with a gate beside it, when the gate opens after that.
class UseButtonTask final : public TutorialSubTask {
public:
    struct Inputs {
        std::vector<UseButtonEvent> useButtonEvent;
        ControllerHandedness handness = ControllerHandedness::None;
    };
    UseButtonTask(Setup setup, Inputs inputs) : TutorialSubTask(std::move(setup)), _inputs(std::move(inputs)) {}

    /// Each use of an input, before any gate.
    Engine::Observable<> ButtonUsed() const { return _buttonUsed; }
    /// That hand when it is there, else any.
    Engine::Ref<InteractiveObjectController> Controller() const;
    void Complete();
    /// Installed by a gate; the task then completes only when it emits.
    std::shared_ptr<Engine::Subject<>> TaskMoveNextSubject;

private:
    void PreInitialize() override;
    void PostBegin() override;
    void PostComplete() override;
    /// The controller whose control the record names.
    Engine::Ref<InteractiveObjectController> ControllerFor(const UseButtonEvent& record) const;

    Inputs _inputs;
    Engine::Subject<> _buttonUsed;
};

/// The gate of the use-button task on its node: once the input has been used, it opens when the body has turned far
/// enough, about the vertical axis, or with `upDown` about the sideways one.
class CheckBodyRotation final : public DisposableBehaviour {
public:
    struct Setup {
        Engine::Ref<Engine::Node> body;
        bool upDown = false;
        float degrees = 45;
    };
    explicit CheckBodyRotation(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnEnable() override;
    void OnDisable() override;
    /// How far the body has turned about the gate's axis since the input was used, in degrees.
    float Turned() const;

    Setup _setup;
    Engine::Ref<UseButtonTask> _useButtonTask;
    Engine::Quat _lastValue{1, 0, 0, 0};
    Engine::SerialDisposable _moveDisposable, _buttonDisposable;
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
