/*
 * Builds the pieces that the steps' demonstrations are put together from: input streams that leave
 * out the present state, trigger poses, the glow and the endless sequence. Nothing is kept here:
 * the poses to go back to come from TutorialObjectsContainer, and the action that ends a glow
 * lives with the caller, which has to run it through RunAndClear.
 */
#include "tutorials/tutorial/steps/demo.h"

#include "engine/render/renderer.h"
#include "engine/scene/node_tweens.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_input/elements/button.h"

using namespace Engine;

namespace Tutorial::TutorialTasks::Demo {

using TaskSystem::TutorialTasks::SupportedTutorialControllers;

Observable<> Presses(const InputElements::Button& button) {
    // Called while the button is held, this drops one event and Releases drops none; while it is
    // up, the other way round. The state is read at the call, so subscribe at once.
    return button.OnButtonDown().Skip(button.ButtonState() ? 1 : 0);
}

Observable<> Releases(const InputElements::Button& button) {
    return button.OnButtonUp().Skip(button.ButtonState() ? 0 : 1);
}

Tween PressTrigger(const AnimationControllerContainer& controller, const Node& pose, Seconds duration) {
    Node& trigger = controller.TriggerMesh().GetNode();
    return Sequence(trigger)
        .Append(TweenLocalRotation(trigger, pose.LocalRotation(), duration))
        .Join(TweenLocalPosition(trigger, pose.LocalPosition(), duration));
}

// Jumps back without a tween. The flag just picks the stored pose, so it must match the hand whose
// container is passed.
void ReleaseTrigger(const AnimationControllerContainer& controller, bool right) {
    const TutorialOriginalValues& original = TutorialObjectsContainer::Original();
    controller.TriggerMesh()
        .GetNode()
        .SetLocalPosition(right ? original.rightTriggerLocalPosition : original.leftTriggerLocalPosition)
        .SetLocalRotation(right ? original.rightTriggerLocalRotation : original.leftTriggerLocalRotation);
}

Node& ShowOnly(bool right, Vec3 localEuler) {
    Node& shown = right ? TutorialObjectsContainer::ControllerRight() : TutorialObjectsContainer::ControllerLeft();
    Node& other = right ? TutorialObjectsContainer::ControllerLeft() : TutorialObjectsContainer::ControllerRight();
    // Mouse, wands and motion controllers have one model for both hands.
    if (&other != &shown) other.SetActive(false);
    // A mouse lies on the desk however a hand controller would be held.
    if (TutorialManager::Instance()->ControllersType() == SupportedTutorialControllers::Mouse) localEuler = {};
    return shown.SetLocalEulerAngles(localEuler).SetActive(true);
}

void Glow(Renderer& part, std::function<void()>& end) {
    RunAndClear(end);
    end = TutorialManager::Instance()->EmissionHighlightMesh(part);
}

void RunAndClear(std::function<void()>& end) {
    // Emptied before the call, so a second run, or one from within the action, finds nothing to
    // do.
    if (const auto action = std::exchange(end, {})) action();
}

Sequence Loop(const Object& owner) {
    const Sequence loop(owner);
    loop.SetLoops(Forever);
    return loop;
}

} // namespace Tutorial::TutorialTasks::Demo
