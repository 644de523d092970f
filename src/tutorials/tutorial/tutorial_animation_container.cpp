/*
 * Resolves the tutorial's props, toggles and models by role, and saves and restores their state.
 * Each static accessor finds the scene's registry anew, and the controller accessors also ask the
 * manager which kind is in use on their side. Steps record the poses with SetOriginalValues,
 * switch toggles through SetState, and return to the starting state with ResetAll. The saved poses
 * live in the registry component, so the static helpers hold no state of their own.
 */
#include "tutorials/tutorial/tutorial_animation_container.h"

#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/world.h"
#include "tutorials/tutorial/tutorial_interactive_anatomy_item.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"

using namespace Engine;

namespace Tutorial {

using Database::SystemType;
using TaskSystem::TutorialTasks::OtherSceneObject;
using TaskSystem::TutorialTasks::TutorialItems;

Ref<TutorialAnimationContainer> TutorialAnimationContainer::Instance() {
    return Find<TutorialAnimationContainer>(Inactive::Include);
}

void TutorialAnimationContainer::OnCreate() {
    for (const auto& [type, controller] : _setup.controllers)
        if (controller.controllerSceneObject) controller.controllerSceneObject->SetActive(false);
    for (const auto& [role, node] : _setup.others)
        if (node) node->SetActive(false);
}

TutorialAnimationContainer& TutorialObjectsContainer::Registry() {
    const auto registry = TutorialAnimationContainer::Instance();
    if (!registry) throw std::out_of_range("the scene has no tutorial props");
    return *registry;
}

// The kind comes from the manager at each call, so the result follows a change of controller. If
// both sides report the same kind, left and right resolve to the same node.
const AnimationControllerContainer& TutorialObjectsContainer::ControllerContainerLeft() {
    return Registry().ControllersI().at(TutorialManager::Instance()->ControllersTypeLeft());
}

const AnimationControllerContainer& TutorialObjectsContainer::ControllerContainerRight() {
    return Registry().ControllersI().at(TutorialManager::Instance()->ControllersTypeRight());
}

Node& TutorialObjectsContainer::Other(OtherSceneObject role) {
    return *Registry().OthersI().at(role);
}

Node& TutorialObjectsContainer::Item(TutorialItems role) {
    return *Registry().TutorialItemsI().at(role);
}

LineRenderer& TutorialObjectsContainer::Raycast() {
    return *Other(OtherSceneObject::Raycast).Get<LineRenderer>();
}

TutorialInteractiveAnatomyItem& TutorialObjectsContainer::BoneItem() {
    return *Item(TutorialItems::BoneItem).Get<TutorialInteractiveAnatomyItem>();
}

Views::UI::InteractiveMenuToggle& TutorialObjectsContainer::HideButton() {
    return *Item(TutorialItems::FunctionButton).Get<Views::UI::InteractiveMenuToggle>();
}

Views::UI::InteractiveMenuToggle& TutorialObjectsContainer::AntModeButton() {
    return *Item(TutorialItems::AntmodeButton).Get<Views::UI::InteractiveMenuToggle>();
}

Views::UI::InteractiveSystemUiComponent& TutorialObjectsContainer::SystemToggle(SystemType system) {
    // A system outside the three throws here, before the registry is searched. Veins, for
    // instance, gives VeinsButton, whose node must carry the toggle component.
    const TutorialItems role = system == SystemType::Veins      ? TutorialItems::VeinsButton
                               : system == SystemType::Muscular ? TutorialItems::MuscleButton
                               : system == SystemType::Skeletal ? TutorialItems::BonesButton
                                                                : throw std::out_of_range("no toggle for the system");
    return *Item(role).Get<Views::UI::InteractiveSystemUiComponent>();
}

Node& TutorialObjectsContainer::SystemSceneObject(SystemType system) {
    const TutorialItems role = system == SystemType::Veins      ? TutorialItems::VeinsSystem
                               : system == SystemType::Muscular ? TutorialItems::MusclesSystem
                               : system == SystemType::Skeletal ? TutorialItems::BonesSystem
                                                                : throw std::out_of_range("no model for the system");
    return Item(role);
}

void TutorialObjectsContainer::SetOriginalValues() {
    TutorialOriginalValues& saved = Original();
    saved.plane = Plane().Position();
    saved.cursor = Cursor().Position();
    saved.raycast = Other(OtherSceneObject::Raycast).Position();
    saved.button = Button().Position();
    saved.boneItem = TransformContainer::Of(BoneItem().GetNode());
    const Node& leftTrigger = ControllerContainerLeft().TriggerMesh().GetNode();
    const Node& rightTrigger = ControllerContainerRight().TriggerMesh().GetNode();
    saved.leftTriggerLocalPosition = leftTrigger.LocalPosition();
    saved.leftTriggerLocalRotation = leftTrigger.LocalRotation();
    saved.rightTriggerLocalPosition = rightTrigger.LocalPosition();
    saved.rightTriggerLocalRotation = rightTrigger.LocalRotation();
    saved.leftControllerPosition = ControllerLeft().Position();
    saved.rightControllerPosition = ControllerRight().Position();
    saved.controllerParent = ControllerLeft().Parent();
    // Set last, so that a missing role, which throws above, leaves the values marked as not taken
    // and the next start tries again.
    saved.taken = true;
}

void TutorialObjectsContainer::SetState(Views::UI::InteractiveMenuToggle& toggle, bool clickable, bool on,
                                        bool levelPanel) {
    // The collider is on while the click is applied and takes its final state only at the end; a
    // toggle without one is still switched.
    const auto collider = toggle.GetNode().Get<Collider>();
    if (collider) collider->SetEnabled(true);
    toggle.SetClicked(on, true, true);
    // A plain menu toggle fails the cast and skips this. With levelPanel true and on false the
    // panel is hidden, since both must hold.
    if (const auto* system = dynamic_cast<Views::UI::InteractiveSystemUiComponent*>(&toggle))
        if (const auto& panel = system->LevelPanel()) panel->SetActive(levelPanel && on);
    if (collider) collider->SetEnabled(clickable);
}

// The starting state has only the skeleton on, and none of the five toggles can be pressed, so a
// step must open those that it wants used.
void TutorialObjectsContainer::ResetAll(bool resetBoneItem) {
    SetState(SystemToggle(SystemType::Veins), false, false, false);
    SetState(SystemToggle(SystemType::Skeletal), false, true, false);
    SetState(SystemToggle(SystemType::Muscular), false, false, false);
    SetState(HideButton(), false, false, false);
    SetState(AntModeButton(), false, false, false);
    for (Node* controller : {&ControllerLeft(), &ControllerRight()})
        controller->SetLocalRotation({1, 0, 0, 0}).SetLocalPosition({});
    // Without the check on taken, a reset before the poses were recorded would move the bone to
    // default values.
    if (resetBoneItem && Original().taken)
        BoneItem().GetNode().SetPosition(Original().boneItem.position).SetRotation(Original().boneItem.rotation);
}

void TutorialObjectsContainer::ResetController() {
    // One parent serves both controllers: the one the left had when the poses were taken. Call
    // this only after that, since the saved parent is null until then.
    const auto& parent = Original().controllerParent;
    for (Node* controller : {&ControllerLeft(), &ControllerRight()}) {
        // Reparenting comes first, because the local pose set next is relative to the new parent.
        controller->SetParent(parent, Keep::LocalPose);
        // Ant mode carried it in the user's hand, at the size it had among the props.
        controller->SetLocalPosition({}).SetLocalRotation({1, 0, 0, 0}).SetLocalScale(1);
    }
}

void TutorialObjectsContainer::SetPositions(LineRenderer& line, const Node& from, const Node& to) {
    // The points are world positions, so the line must not apply its node's transform. They are
    // read once; nodes that move need another call.
    line.SetWorldSpace(true);
    line.SetPoints({from.Position(), to.Position()});
}

} // namespace Tutorial
