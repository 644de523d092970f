#include "tutorials/tutorial/steps/closing_steps.h"

#include "engine/core/log.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "foundation/settings/interaction_settings.h"
#include "tutorials/tutorial/steps/demo.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_input/devices/oculus_touch_controller.h"
#include "vr_input/elements/button.h"
#include "vr_input/player/input_handler.h"
#include "vr_shell/mapping/desk_keys.h"
#include "vr_shell/player/osmira_player_handler.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"

using namespace Engine;

namespace Tutorial::TutorialTasks {
namespace {

using Objects = TutorialObjectsContainer;

const Vec3 FacingPose{-55, 0, 0};
constexpr float ReachedTarget = 1.5f, FollowingScale = 0.55f;

/// The right hand's B, on a touch controller; none on another kind.
InputElements::Button* ButtonB(const Ref<InteractiveObjectController>& hand) {
    const auto touch = hand.As<::Controllers::OculusTouchController>();
    return touch ? touch->B() : nullptr;
}

} // namespace

// Going somewhere.

void TeleportTutorialTask::StartTask() {
    TutorialTask::StartTask();
    PrintText(0);
    // The figure of regions stands where the body does, and in its place here; its regions are not for choosing now.
    Node& figure = Objects::BodyPartSelection();
    figure.SetActive(true);
    for (const auto& region : figure.GetAllInChildren<Views::UI::InteractiveUIElement>(Inactive::Include))
        region->SetEnabled(false);
    Objects::SystemSceneObject(Database::SystemType::Skeletal).SetActive(false);
    const auto manager = TutorialManager();
    const SupportedTutorialControllers type = ControllersType();
    const auto aimed = [this] {
        PrintText(1);
        Aimed();
    };
    if (!IsHeadset(type)) {
        // Any movement of the head at all; where it stands now does not count.
        Node& camera = manager->Player()->PlayerCamera()->GetNode();
        _teleportDisposable = Watch(camera, [&camera] { return camera.Position(); }).Skip(1).First().Subscribe(aimed);
    } else if (type == SupportedTutorialControllers::ViveController) {
        const auto left = manager->LeftHand();
        if (left && left->Touchpad() && left->Touchpad()->Press())
            _teleportDisposable = Demo::Presses(*left->Touchpad()->Press()).First().Subscribe(aimed);
        manager->HighlightLeftController();
    } else {
        const auto right = manager->RightHand();
        if (right && right->Thumbstick())
            _teleportDisposable = right->Thumbstick()->OnMoveStarted().First().Subscribe(aimed);
        manager->HighlightRightController();
    }
    _targetPosition->SetActive(true);
    AnimateController();
}

void TeleportTutorialTask::Aimed() {
    _teleportDisposable.Clear();
    Node& camera = TutorialManager()->Player()->PlayerCamera()->GetNode();
    _positionDisposable = Watch(camera, [&camera] { return camera.Position(); })
                              .Where([this](Vec3 position) {
                                  return glm::distance(position, _targetPosition->Position()) < ReachedTarget;
                              })
                              .First()
                              .Subscribe([this] { EndTask(true); });
}

void TeleportTutorialTask::AnimateController() {
    const auto manager = TutorialManager();
    Demo::Glow(*Objects::ControllerContainerRight().teleportMesh, _endHighlight);
    Node& controller = Demo::ShowOnly(true, {0, 0, 60});
    Node& cursor = Objects::Cursor();
    cursor.SetActive(true);
    cursor.SetParent(controller);
    Node& rig = manager->Player()->GetNode();
    // The monitor stays before the user, at the height of the eyes, and the demonstration below it, clear of its keys,
    // which it would hide though they still take the ray. A window sees less to the side than a headset, so there the
    // monitor hangs further ahead and nearer the middle.
    const bool desk = !IsHeadset(ControllersType());
    const Vec3 offset = desk ? Vec3(0.3f, 1.45f, 0.9f) : Vec3(0.5f, 1.5f, 0.6f);
    const float below = desk ? 0.32f : 0.26f;
    _transformDisposable =
        Watch(rig, [&rig] { return rig.Position(); }).Subscribe([manager, &rig, &controller, offset, below](Vec3 p) {
            const auto monitor = manager->Infomonitor();
            if (!monitor) return;
            const Vec3 place =
                Vec3(p.x, 0, p.z) + offset.z * rig.Forward() + offset.y * rig.Up() + offset.x * rig.Right();
            // So near, it is drawn smaller.
            monitor->SetPosition(place).SetLocalScale(FollowingScale);
            if (const auto camera = manager->Player()->PlayerCamera())
                monitor->LookAt(2.f * monitor->Position() - camera->GetNode().Position());
            controller.SetPosition(monitor->Position() - Vec3(0, below, 0));
        });
}

void TeleportTutorialTask::StopDemo() {
    Demo::RunAndClear(_endHighlight);
    _transformDisposable.Clear();
    Objects::ControllerRight().SetPosition(Objects::Original().rightControllerPosition);
}

void TeleportTutorialTask::EndTask(bool next) {
    if (Running()) {
        StopDemo();
        // At the mark the user turns to the body, which the next step is about, with the monitor beside it; a stop
        // takes the monitor back to its place.
        if (next)
            TutorialManager()->FaceModel();
        else
            TutorialManager()->ResetInfomonitor();
        _targetPosition->SetActive(false);
        Objects::BodyPartSelection().SetActive(false);
    }
    _positionDisposable.Clear();
    _teleportDisposable.Clear();
    _transformDisposable.Clear();
    TutorialTask::EndTask(next);
}

// Undoing and redoing.

std::optional<Observable<>> UndoRedoTutorialTask::StageInput(bool undo) {
    const SupportedTutorialControllers type = ControllersType();
    if (!IsHeadset(type))
        return Key(undo ? Presenters::DeskKeys::Undo.code : Presenters::DeskKeys::Redo.code).OnClick();
    const auto right = TutorialManager()->Player()->InputHandler()->RightHand();
    if (IsOculusFamily(type)) {
        const auto touch = right.As<::Controllers::OculusTouchController>();
        if (!touch) return std::nullopt;
        return (undo ? touch->B() : touch->A())->OnClick();
    }
    if (!right || !right->Touchpad() || !right->Touchpad()->Press()) return std::nullopt;
    // The left half undoes and the right half redoes.
    return right->Touchpad()->Press()->OnClick().Where(
        [this, undo] { return undo ? _currentPosition.x < 0 : _currentPosition.x > 0; });
}

void UndoRedoTutorialTask::StartTask() {
    TutorialTask::StartTask();
    OsmiraSettings::InteractionSettings::Instance().SetUndoRedoEnabled(true);
    PrintText(0);
    const auto manager = TutorialManager();
    const SupportedTutorialControllers type = ControllersType();
    if (!IsHeadset(type) || IsOculusFamily(type)) {
        MenuOpened();
    } else if (const auto right = manager->RightHand(); right && right->Touchpad()) {
        _valueDisposable = right->Touchpad()->Value().Subscribe([this](Vec2 value) { _currentPosition = value; });
        Demo::Glow(*Objects::ControllerContainerRight().teleportMesh, _endHighlight);
        _menuDisposable = right->Touchpad()->OnSwipe().First().Subscribe([this] { MenuOpened(); });
    }
    manager->SetRadialMenuEnabled(true);
}

void UndoRedoTutorialTask::MenuOpened() {
    _menuDisposable.Clear();
    Demo::RunAndClear(_endHighlight);
    Demo::ShowOnly(true, {-55, 0, 0});
    Demo::Glow(*Objects::ControllerContainerRight().undoMesh, _endHighlight);
    TutorialManager()->HighlightRightController();
    PrintText(1);
    if (const auto input = StageInput(true)) _undoDisposable = input->First().Subscribe([this] { UndoPressed(); });
}

void UndoRedoTutorialTask::UndoPressed() {
    Log::Info("UndoPresed");
    _undoDisposable.Clear();
    Demo::ShowOnly(true, {-55, 0, 0});
    Demo::Glow(*Objects::ControllerContainerRight().redoMesh, _endHighlight);
    PrintText(2);
    if (const auto input = StageInput(false)) _redoDisposable = input->First().Subscribe([this] { EndTask(true); });
}

void UndoRedoTutorialTask::EndTask(bool next) {
    Demo::RunAndClear(_endHighlight);
    _menuDisposable.Clear();
    _undoDisposable.Clear();
    _redoDisposable.Clear();
    _valueDisposable.Clear();
    if (Running()) {
        Objects::ControllerLeft().SetActive(false);
        Objects::ControllerRight().SetActive(false);
    }
    TutorialTask::EndTask(next);
}

// The end.

void FinishTutorialTask::StartTask() {
    TutorialTask::StartTask();
    PrintText(0);
    const auto manager = TutorialManager();
    const SupportedTutorialControllers type = ControllersType();
    const AnimationControllerContainer& demo = Objects::ControllerContainerRight();
    Observable<> confirm;
    bool any = false;
    const auto add = [&](const InputElements::Button* button) {
        if (!button) return;
        confirm = any ? confirm.Merge(button->OnClick()) : button->OnClick();
        any = true;
    };
    if (!IsHeadset(type)) {
        // The key that lights up is the one to press.
        add(&Key(Presenters::DeskKeys::Redo.code));
        Demo::Glow(*demo.redoMesh, _end);
    } else if (IsOculusFamily(type)) {
        add(ButtonB(manager->RightHand()));
        manager->HighlightRightController();
        Demo::ShowOnly(true, FacingPose);
        Demo::Glow(*demo.undoMesh, _end);
    } else {
        for (const auto& hand : {manager->LeftHand(), manager->RightHand()})
            if (hand && hand->Touchpad()) add(hand->Touchpad()->Press());
        Demo::Glow(*demo.teleportMesh, _end);
    }
    Demo::ShowOnly(true, FacingPose);
    if (any) confirm.First().Subscribe([this] { EndTask(true); }).AddTo(Disposable());
}

void FinishTutorialTask::EndTask(bool next) {
    // The cancel stops the tutorial, whose flag ends this step again from within; that end finds it ending.
    if (!Running() || std::exchange(_ending, true)) return;
    TutorialManager()->CancelTutorial();
    Disposable().Clear();
    Demo::RunAndClear(_end);
    TutorialTask::EndTask(next);
    _ending = false;
}

} // namespace Tutorial::TutorialTasks
