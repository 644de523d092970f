/*
 * Runs the steps a tutorial lesson is built from, each waiting for one thing: a timeline's end, a
 * widget's click, arrival at a place, or an input on a controller. Steps hook into the Pre and
 * Post transitions, subscribe when they begin and ask for Complete from inside the subscription.
 * TutorialSubTask supplies the shared part, a printed line and a timeline alongside, so overrides
 * in its subclasses call it first. Input steps turn a named control and event into streams, and a
 * gate on the same node can hold back their completion. The lesson itself prepares the shared
 * props before its steps and resets them afterwards.
 */
#include "tutorials/tasks/task_kinds.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/animation/sequence_player.h"
#include "engine/physics/collider.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material_tweens.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer_names.h"
#include "foundation/settings/interaction_settings.h"
#include "tutorials/tutorial/tutorial_animation_container.h"
#include "tutorials/tutorial/tutorial_interactive_anatomy_item.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_input/devices/mouse_controller.h"
#include "vr_input/devices/ps4_controllers.h"
#include "vr_input/devices/xbox_controller.h"
#include "vr_input/elements/d_pad.h"
#include "vr_input/elements/thumbstick.h"
#include "vr_input/elements/touchpad.h"
#include "vr_input/elements/trigger.h"
#include "vr_input/player/input_handler.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_shell/player/osmira_player_handler.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Tutorial::TaskSystem {
namespace {

using Objects = TutorialObjectsContainer;
using WrapMode = Engine::SequencePlayer::WrapMode;
using Elements = TutorialTasks::ControllerInputElements;
using Events = TutorialTasks::ControllerInputEvents;

/// How long the tasks that act at once wait before they complete, so that a sequence never sees them complete while
/// it begins them.
constexpr Seconds SettleTime = 0.2s;

/// A control of a controller, of one of the three kinds that offer streams.
using Element = std::variant<std::monostate, InputElements::Button*, InputElements::Trigger*, InputElements::Axis2D*>;

/// The controller class that a control needs, and how the error says that it is another.
enum class Kind { Any, Mouse, Gamepad, Motion, Unmapped };

// Depends on the declaration order of ControllerInputElements, so a new value must go into the
// range of its kind. DPad lies before RightTrigger and gives Gamepad; Circle lies between
// RightTrigger and Square and gives Unmapped. Options comes after Square, so it is matched by
// equality before the Square test could claim it.
Kind KindOf(Elements element) {
    if (element <= Elements::KeyboardMove) return Kind::Mouse;
    if (element <= Elements::RightTrigger || element == Elements::Options) return Kind::Gamepad;
    if (element <= Elements::Square) return Kind::Unmapped;
    if (element <= Elements::Start) return Kind::Motion;
    return element <= Elements::Menu ? Kind::Any : Kind::Unmapped;
}

// Tries the specific controller classes first; a control that none of them lists falls through to
// the last switch, which asks the members every controller has. An empty Element means that this
// controller does not offer the control.
Element Take(Elements element, InteractiveObjectController& controller) {
    using enum Elements;
    // Null elements come out as empty pointers, which the caller treats as missing.
    const auto button = [](InputElements::Button* found) -> Element { return found ? Element(found) : Element(); };
    const auto axis = [](InputElements::Axis2D* found) -> Element { return found ? Element(found) : Element(); };
    const auto trigger = [](InputElements::Trigger* found) -> Element { return found ? Element(found) : Element(); };
    // The mouse hands out references, so its controls need no null check, unlike the pointers that
    // go through the three helpers.
    if (auto* mouse = dynamic_cast<::Controllers::MouseController*>(&controller)) switch (element) {
        case LeftMouseButton: return &mouse->Left();
        case RightMouseButton: return &mouse->Right();
        case MiddleMouseButton: return &mouse->Middle();
        case KeyboardMove: return static_cast<InputElements::Axis2D*>(&mouse->KeyboardMove());
        default: break;
        }
    if (auto* pad = dynamic_cast<::Controllers::DualShockController*>(&controller)) switch (element) {
        case LeftStick: return axis(pad->LeftStick());
        case RightStick: return axis(pad->RightStick());
        case DPad: return axis(pad->DPad());
        // The four directions are buttons inside the D-pad, so the pad itself has to be there
        // before one of them is reached.
        case DPadDown: return pad->DPad() ? Element(&pad->DPad()->Down()) : Element();
        case DPadLeft: return pad->DPad() ? Element(&pad->DPad()->Left()) : Element();
        case DPadRight: return pad->DPad() ? Element(&pad->DPad()->Right()) : Element();
        case DPadUp: return pad->DPad() ? Element(&pad->DPad()->Up()) : Element();
        case LeftShoulder: return button(pad->LeftShoulder());
        case RightShoulder: return button(pad->RightShoulder());
        case LeftTrigger: return trigger(pad->LeftTrigger());
        case RightTrigger: return trigger(pad->RightTrigger());
        case Options: return button(pad->Options());
        default: break;
        }
    // The desk's gamepad names its controls by their places on it; the console pad's names are those places.
    if (auto* pad = dynamic_cast<::Controllers::XboxController*>(&controller)) switch (element) {
        case LeftStick: return static_cast<InputElements::Axis2D*>(&pad->LeftStick());
        case RightStick: return static_cast<InputElements::Axis2D*>(&pad->RightStick());
        case LeftShoulder: return &pad->BumperL();
        case RightShoulder: return &pad->BumperR();
        case LeftTrigger: return &pad->LeftTrigger();
        case RightTrigger: return &pad->RightTrigger();
        case Options: return &pad->Start();
        default: break;
        }
    if (auto* motion = dynamic_cast<::Controllers::MoveController*>(&controller)) switch (element) {
        case Move: return button(motion->Move());
        case Start: return button(motion->Start());
        default: break;
        }
    // Press and Touch are buttons of the touchpad, as the thumbstick's Press is of the thumbstick,
    // so each is asked for only when its parent exists.
    switch (element) {
    case Touchpad: return axis(controller.Touchpad());
    case TouchpadPress: return button(controller.Touchpad() ? controller.Touchpad()->Press() : nullptr);
    case TouchpadTouch: return button(controller.Touchpad() ? controller.Touchpad()->Touch() : nullptr);
    case Trigger: return trigger(controller.Trigger());
    case Thumbstick: return axis(controller.Thumbstick());
    case ThumbstickPress: return button(controller.Thumbstick() ? controller.Thumbstick()->Press() : nullptr);
    case Grip: return button(controller.Grip());
    case Menu: return button(controller.Menu());
    default: return {};
    }
}

// Any accepts every controller. Unmapped would pass here too, but ObservableEvent turns it away
// before it asks.
bool IsOfKind(const InteractiveObjectController& controller, Kind kind) {
    switch (kind) {
    case Kind::Mouse: return dynamic_cast<const ::Controllers::MouseController*>(&controller);
    case Kind::Gamepad:
        return dynamic_cast<const ::Controllers::DualShockController*>(&controller) ||
               dynamic_cast<const ::Controllers::XboxController*>(&controller);
    case Kind::Motion: return dynamic_cast<const ::Controllers::MoveController*>(&controller);
    default: return true;
    }
}

// Needed only for a kind that IsOfKind can refuse, which leaves Motion as the sole kind to reach
// the last name.
std::string_view ClassName(Kind kind) {
    return kind == Kind::Mouse ? "MouseController" : kind == Kind::Gamepad ? "DualShockController" : "MoveController";
}

/// The stream of that event, if the control offers it.
std::optional<Observable<>> StreamOf(const Element& element, Events event) {
    // get_if yields a pointer to the stored pointer, hence the double dereference. An event that
    // this type of control lacks, such as OnSwipe on a button, gives an empty optional and not an
    // error.
    if (auto* const* button = std::get_if<InputElements::Button*>(&element)) switch (event) {
        case Events::OnButtonDown: return (*button)->OnButtonDown();
        case Events::OnButtonUp: return (*button)->OnButtonUp();
        case Events::OnClick: return (*button)->OnClick();
        case Events::OnHoldStarted: return (*button)->OnHoldStarted();
        case Events::OnHoldCompleted: return (*button)->OnHoldCompleted();
        case Events::OnDoubleClick: return (*button)->OnDoubleClick();
        default: return {};
        }
    if (auto* const* trigger = std::get_if<InputElements::Trigger*>(&element)) switch (event) {
        case Events::OnClick: return (*trigger)->OnClick();
        case Events::OnHoldStarted: return (*trigger)->OnHoldStarted();
        case Events::OnHoldCompleted: return (*trigger)->OnHoldCompleted();
        default: return {};
        }
    if (auto* const* axis = std::get_if<InputElements::Axis2D*>(&element)) switch (event) {
        case Events::OnMoveStarted: return (*axis)->OnMoveStarted();
        case Events::OnMoveCompleted: return (*axis)->OnMoveCompleted();
        // A swipe carries a value, which is dropped so that the stream has the same type as the
        // others.
        case Events::OnSwipe: return (*axis)->OnSwipe().SelectUnit();
        default: return {};
        }
    return {};
}

} // namespace

// A timeline.

void AnimationSequenceTask::PostBegin() {
    if (!_sequencePlayer) return;
    const Ref<Engine::SequencePlayer> player = _sequencePlayer;
    // Subscribed before Play, so that a stop right after the start is not missed.
    player->Stopped()
        .Where([player] { return player && player->GetWrapMode() != WrapMode::Hold; })
        .Subscribe([this] { MoveNext(Transition::Complete); })
        .AddTo(TaskDisposable());
    player->Play();
    // Played is subscribed only further down, after Play has been called, so the first wait is
    // started by hand.
    WatchHold();
    // Time stands still during a pause, so the running wait would end too early and is dropped.
    player->Paused().Subscribe([this] { _holdWatch.Clear(); }).AddTo(TaskDisposable());
    // A resume after a pause waits out what is left of the timeline.
    player->Played().Subscribe([this] { WatchHold(); }).AddTo(TaskDisposable());
}

// Waits for what is left of the timeline: one of 10 seconds resumed at 4 waits 6. Assigning to the
// serial disposable drops the earlier wait, so at most one is pending.
void AnimationSequenceTask::WatchHold() {
    const Ref<Engine::SequencePlayer> player = _sequencePlayer;
    _holdWatch = Timer(player->Duration() - player->Time()).Subscribe([this, player] {
        // The wrap mode is read when the timer fires, not when it starts. The state is tested
        // because this watch is not in TaskDisposable and may fire after the task has left
        // InProgress.
        if (player && player->GetWrapMode() == WrapMode::Hold && CurrentState() == State::InProgress)
            MoveNext(Transition::Complete);
    });
}

// A click.

void ClickableTask::PostBegin() {
    // Without a widget the task begins and then waits, since nothing else here completes it.
    if (!_clickable) return;
    _clickable->OnClickAsObservable()
        .First()
        .Subscribe([this] { MoveNext(Transition::Complete); })
        .AddTo(TaskDisposable());
}

namespace TutorialTasks {

// The part of a lesson.

Ref<Tutorial::TutorialManager> TutorialSubTask::TutorialManager() const {
    return _manager ? _manager : Tutorial::TutorialManager::Instance();
}

void TutorialSubTask::PostInitialize() {
    if (!_manager) _manager = Tutorial::TutorialManager::Instance();
}

// The timeline is started but not awaited: this task ends on its own condition, and PostComplete
// then ends the timeline if it is still running.
void TutorialSubTask::PostBegin() {
    if (_sub.order >= 0 && TutorialManager()) TutorialManager()->PrintText(_sub.taskName, _sub.order);
    Log::Info("Post begin for: {}", GetNode().Name());
    if (_sub.animation) {
        // The timeline task is in no sequence of its own, so this part drives it through both
        // transitions, in this order.
        _sub.animation->MoveNext(Transition::Initialize);
        _sub.animation->MoveNext(Transition::Begin);
    }
}

void TutorialSubTask::PostComplete() {
    // Cleared, not disposed, so that the part can be run again.
    Disposable().Clear();
    // A timeline that has come to its end is done already; asking it again would only be refused.
    if (_sub.animation && _sub.animation->CurrentState() == State::InProgress)
        _sub.animation->MoveNext(Transition::Complete);
}

void TutorialSubTask::PostReset() {
    // Its timeline ran with it, and runs again with it.
    if (_sub.animation && _sub.animation->CurrentState() == State::Completed)
        _sub.animation->MoveNext(Transition::Reset);
}

// A widget to click.

void ClickInteractiveElement::PostInitialize() {
    TutorialSubTask::PostInitialize();
    if (!_element.interactiveElement) {
        Log::Error("{} [ClickInteractiveTask] is missing interactive element reference. WROOONG!!", GetNode().Name());
        return;
    }
    _interactiveMeshRenderer = _element.interactiveElement->GetNode().Get<Renderer>();
    if (_interactiveMeshRenderer && _interactiveMeshRenderer->SharedMaterial())
        _originalColor = _interactiveMeshRenderer->SharedMaterial()->Color();
    if (_element.turnOffInteractiveElementOnInitialize) _element.interactiveElement->GetNode().SetActive(false);
}

// Shows the widget, which may have been hidden at initialization, before the click is subscribed
// in PostBegin. The highlight keeps the original alpha: at 0.4, the widget turns to the highlight
// colour at 0.4.
void ClickInteractiveElement::PreBegin() {
    if (!_element.interactiveElement) return;
    _element.interactiveElement->GetNode().SetActive(true);
    if (_interactiveMeshRenderer && _interactiveMeshRenderer->SharedMaterial())
        TweenColor(*_interactiveMeshRenderer, _element.highlightColor.WithAlpha(_originalColor.a),
                   _element.animationTime)
            .Link(*this);
}

void ClickInteractiveElement::PostBegin() {
    TutorialSubTask::PostBegin();
    if (!_element.interactiveElement) return;
    _element.interactiveElement->OnClickAsObservable()
        .First()
        .Subscribe([this] { MoveNext(Transition::Complete); })
        .AddTo(TaskDisposable());
}

void ClickInteractiveElement::PostComplete() {
    TutorialSubTask::PostComplete();
    if (_interactiveMeshRenderer && _interactiveMeshRenderer->SharedMaterial()) {
        // The tween has to go first; a task completed before animationTime is over would otherwise
        // have its restored colour overwritten.
        KillTweensOf(*_interactiveMeshRenderer);
        _interactiveMeshRenderer->OwnMaterial()->SetColor(_originalColor);
    }
}

// A place to go.

bool TeleportTutorial::IsObjectPlayer(const Collider& collider) {
    static const std::optional<Layer> camera = LayerNamed("Camera");
    return camera && collider.GetNode().GetLayer() == *camera;
}

// The target stays hidden until the step begins, and PostComplete hides it again, so it is on show
// only while it is wanted.
void TeleportTutorial::PostInitialize() {
    TutorialSubTask::PostInitialize();
    if (_placeToTeleport) _placeToTeleport->GetNode().SetActive(false);
}

void TeleportTutorial::PostBegin() {
    TutorialSubTask::PostBegin();
    if (!_placeToTeleport) return;
    _placeToTeleport->GetNode().SetActive(true);
    // Other colliders may enter the target too. The filter stands before First, so that one of
    // them does not use up the single event.
    _placeToTeleport->TriggerEnter()
        .Where([](const Ref<Collider>& other) { return other && IsObjectPlayer(*other); })
        .First()
        .Subscribe([this] { MoveNext(Transition::Complete); })
        .AddTo(TaskDisposable());
}

void TeleportTutorial::PostComplete() {
    TutorialSubTask::PostComplete();
    if (_placeToTeleport) _placeToTeleport->GetNode().SetActive(false);
}

// A region of the body.

void SelectBodyPartTask::PreBegin() {
    for (const auto system :
         {Database::SystemType::Muscular, Database::SystemType::Skeletal, Database::SystemType::Veins})
        Objects::SystemSceneObject(system).SetActive(false);
}

void SelectBodyPartTask::PostBegin() {
    TutorialSubTask::PostBegin();
    Complete();
    Timer(SettleTime).Subscribe([this] { MoveNext(Transition::Complete); }).AddTo(TaskDisposable());
}

// Despite its name this makes no state transition; it only applies the selection. The timer in
// PostBegin is what moves the task to Complete.
void SelectBodyPartTask::Complete() {
    CompleteAsync();
}

// Bones and figure are opposites: unselectBodyPart false shows the bones and hides the figure,
// true does the reverse and sets the location to None. The returned task is dropped by Complete,
// so the step ends after SettleTime whether or not the presenter has finished.
Engine::Task<> SelectBodyPartTask::CompleteAsync() {
    if (_part.locationBones) _part.locationBones->SetActive(!_part.unselectBodyPart);
    Objects::BodyPartSelection().SetActive(_part.unselectBodyPart);
    // The start scene has no body of the database, only the tutorial's own.
    if (const auto presenter = Presenters::AnatomyPresenter::Instance())
        co_await presenter->SetLocationAsync(_part.unselectBodyPart ? Database::LocationType::None : _part.location);
}

// A setting.

void SetInteractionSettingTask::PostBegin() {
    TutorialSubTask::PostBegin();
    auto& settings = OsmiraSettings::InteractionSettings::Instance();
    switch (_setting) {
    case InteractionSettingsEnum::MoveContainerEnabled: settings.SetMoveContainerEnabled(_value); break;
    case InteractionSettingsEnum::UndoRedoEnabled: settings.SetUndoRedoEnabled(_value); break;
    case InteractionSettingsEnum::FlyingEnabled: settings.SetFlying(_value); break;
    case InteractionSettingsEnum::HideEnabled:
        // The main menu's hiding; a scene without that menu has none to switch.
        if (const auto menu = Presenters::UiPresenter::Instance())
            menu->ReactiveUiModel().HideEnabled().SetValue(_value);
        break;
    }
    Timer(SettleTime).Subscribe([this] { MoveNext(Transition::Complete); }).AddTo(TaskDisposable());
}

// An input.

std::optional<std::vector<Observable<>>>
UseButtonEvent::ObservableEvent(const Ref<InteractiveObjectController>& controller,
                                SupportedTutorialControllers type) const {
    // An empty optional and an empty vector differ: the first means that the control cannot be had
    // from this controller, the second that the record does not list this type or that the control
    // lacks the event. The caller subscribes to nothing in either case.
    if (!controller) return {};
    std::vector<Observable<>> streams;
    for (const SupportedTutorialControllers listed : controllers) {
        // A type listed twice adds its stream twice, and a type that is not listed is passed over
        // without a log entry.
        if (listed != type) continue;
        const Kind kind = KindOf(inputElement);
        if (kind == Kind::Unmapped) return {};
        if (!IsOfKind(*controller, kind)) {
            Log::Error("Controller: {} is not {}", NameOf(controller->Type()), ClassName(kind));
            return {};
        }
        const Element element = Take(inputElement, *controller);
        if (std::holds_alternative<std::monostate>(element)) return {};
        if (auto stream = StreamOf(element, controllerInputEvent)) streams.push_back(std::move(*stream));
    }
    return streams;
}

// A missing hand is no obstacle: with Left asked for and no left hand there, the last line
// answers, as it does for a handness of None.
Ref<InteractiveObjectController> UseButtonTask::Controller() const {
    const auto manager = TutorialManager();
    if (!manager) return {};
    if (_inputs.handness == ControllerHandedness::Left && manager->LeftHand()) return manager->LeftHand();
    if (_inputs.handness == ControllerHandedness::Right && manager->RightHand()) return manager->RightHand();
    return manager->AnyHand();
}

Ref<InteractiveObjectController> UseButtonTask::ControllerFor(const UseButtonEvent& record) const {
    const auto manager = TutorialManager();
    // At a desk the hand is the mouse, and a gamepad's control is the gamepad's while one is plugged in.
    if (!manager || manager->ControllersType() != SupportedTutorialControllers::Mouse ||
        KindOf(record.inputElement) != Kind::Gamepad)
        return Controller();
    const auto player = manager->Player();
    const auto input = player ? player->InputHandler() : nullptr;
    // A null result makes ObservableEvent return nothing, so PostBegin skips that record and still
    // wires up the others.
    return input ? input->GetController({SupportedControllers::XboxController}) : nullptr;
}

// PostComplete switches the node off, so a task that is initialized again has to switch it back on
// first.
void UseButtonTask::PreInitialize() {
    GetNode().SetActive(true);
}

// Subscribes to each record on its own, so whichever input comes first completes the task. A gate
// present by now is merged into each stream, so it must be installed before the task begins.
void UseButtonTask::PostBegin() {
    TutorialSubTask::PostBegin();
    const auto manager = TutorialManager();
    if (!manager) return;
    for (const UseButtonEvent& record : _inputs.useButtonEvent) {
        const auto streams = record.ObservableEvent(ControllerFor(record), manager->ControllersType());
        if (!streams) continue;
        for (const Observable<>& stream : *streams)
            (TaskMoveNextSubject ? stream.Merge(*TaskMoveNextSubject) : stream)
                .First()
                .Subscribe([this] { Complete(); })
                .AddTo(TaskDisposable());
    }
}

void UseButtonTask::Complete() {
    // A second input of the same run comes after the first has completed it, and is not news.
    if (CurrentState() != State::InProgress) return;
    // Announced before the wait on the gate is set up: the rotation check starts measuring inside
    // this call, and the gate's next emission then completes the task.
    _buttonUsed.OnNext();
    if (!TaskMoveNextSubject) {
        MoveNext(Transition::Complete);
        return;
    }
    TaskMoveNextSubject->First().Subscribe([this] { MoveNext(Transition::Complete); }).AddTo(TaskDisposable());
}

void UseButtonTask::PostComplete() {
    TutorialSubTask::PostComplete();
    GetNode().SetActive(false);
}

// The gate of a turn.

void CheckBodyRotation::OnEnable() {
    _useButtonTask = GetNode().Get<UseButtonTask>();
    if (!_useButtonTask) {
        Log::Error("CheckBodyRotation on \"{}\" needs a UseButtonTask on its node", GetNode().Name());
        return;
    }
    const auto gate = std::make_shared<Subject<>>();
    _useButtonTask->TaskMoveNextSubject = gate;
    // Each use of the input starts the count of the turn anew.
    _buttonDisposable = _useButtonTask->ButtonUsed().Subscribe([this, gate] {
        // Without a body there is no turn to measure, so the gate stays shut.
        if (!_setup.body) return;
        // Must be stored before the watch starts, because Turned measures against it. A further
        // use replaces both this rotation and the watch, and First lets each watch open the gate
        // once.
        _lastValue = _setup.body->LocalRotation();
        _moveDisposable =
            Watch(*this, [this] { return Turned() >= _setup.degrees; }).WhereIs(true).First().Subscribe([gate] {
                gate->OnNext();
            });
    });
}

void CheckBodyRotation::OnDisable() {
    _moveDisposable.Clear();
    _buttonDisposable.Clear();
}

// Precondition: the setup has a body, which the subscription tests before it starts the watch. The
// result lies between 0 and 180 and has no sign, so a turn to either side counts.
float CheckBodyRotation::Turned() const {
    // The twist of the turn since then about the axis, whatever else it did.
    const Quat turn = glm::inverse(_lastValue) * _setup.body->LocalRotation();
    const Vec3 axis = _setup.upDown ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    // For 90 degrees about the vertical axis, y and w are both about 0.707, atan2 gives 45 degrees
    // and twice that is 90. Tilts about the other axes do not enter the dot product.
    const float twist = 2 * std::atan2(glm::dot(Vec3(turn.x, turn.y, turn.z), axis), turn.w);
    // A quaternion and its negative are the same rotation. With both signs flipped the line above
    // yields -270 degrees; the remainder by a full turn brings that back to 90.
    return std::abs(glm::degrees(std::remainder(twist, 2 * glm::pi<float>())));
}

// A lesson.

void TutorialNewTask::PreInitialize() {
    TaskOrderedSequenceTask::PreInitialize();
    GetNode().SetActive(false);
    if (!_lesson.tutorialManager) _lesson.tutorialManager = Tutorial::TutorialManager::Instance();
}

void TutorialNewTask::PreBegin() {
    // Comes before the changes below, because PostComplete takes the controllers' positions from
    // these values.
    Objects::SetOriginalValues();
    Log::Info("START TASK pre begin: {}", GetNode().Name());
    GetNode().SetActive(true);
    if (_lesson.model) _modelOriginalTransform = _lesson.model->GetPose();
    Objects::SetState(Objects::SystemToggle(Database::SystemType::Skeletal), false, true, false);
    Objects::BodyPartSelection().SetActive(false);
    // The base sequence goes last, once the props are in place.
    TaskOrderedSequenceTask::PreBegin();
}

void TutorialNewTask::PostComplete() {
    Log::Info("END TASK: {}", GetNode().Name());
    const TutorialOriginalValues& original = Objects::Original();
    Objects::ControllerLeft().SetPosition(original.leftControllerPosition).SetActive(false);
    Objects::ControllerRight().SetPosition(original.rightControllerPosition).SetActive(false);
    // The systems go to a fixed state, bones shown, muscles and veins hidden, whatever the steps
    // left behind.
    Objects::SystemSceneObject(Database::SystemType::Skeletal).SetActive(true);
    Objects::SystemSceneObject(Database::SystemType::Muscular).SetActive(false);
    Objects::SystemSceneObject(Database::SystemType::Veins).SetActive(false);
    Objects::BoneItem().UnSelectItem();
    // The pose exists only if PreBegin found a model, so a lesson without one skips this.
    if (_lesson.model && _modelOriginalTransform) _lesson.model->SetPose(*_modelOriginalTransform);
    for (Node* prop : {&Objects::Plane(), &Objects::Raycast().GetNode(), &Objects::Button()}) prop->SetActive(false);
    Objects::ResetAll(_lesson.resetBoneItem);
    GetNode().SetActive(false);
    if (_lesson.tutorialManager) _lesson.tutorialManager->UnhiglightControllers();
    Disposable().Clear();
}

} // namespace TutorialTasks
} // namespace Tutorial::TaskSystem
