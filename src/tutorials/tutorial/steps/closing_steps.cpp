#include "tutorials/tutorial/steps/closing_steps.h"

#include "tutorials/tutorial/steps/demo.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_input/devices/oculus_touch_controller.h"
#include "vr_input/elements/button.h"

using namespace Engine;

namespace Tutorial::TutorialTasks {
namespace {

using Objects = TutorialObjectsContainer;

const Vec3 FacingPose{-55, 0, 0};

/// The right hand's B, on a touch controller; none on another kind.
InputElements::Button* ButtonB(const Ref<InteractiveObjectController>& hand) {
    const auto touch = hand.As<::Controllers::OculusTouchController>();
    return touch ? touch->B() : nullptr;
}

} // namespace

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
        add(&Key(KeyCode::O));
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
