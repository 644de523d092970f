/*
 * Runs the shared life of a tutorial step. StartTask opens a fresh set of subscriptions, records
 * the props' poses if the registry has none yet, and watches the manager for a stop. EndTask puts
 * props, toggles and controller highlights back, drops the run's subscriptions and keys, and asks
 * the manager for the next step when the chain may go on. The _running flag ties the two together,
 * so an end without a start does nothing.
 */
#include "tutorials/tutorial/steps/tutorial_task.h"

#include "engine/render/line_renderer.h"
#include "tutorials/tutorial/tutorial_animation_container.h"
#include "tutorials/tutorial/tutorial_interactive_anatomy_item.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_input/elements/button.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Tutorial::TutorialTasks {
namespace {

using Database::SystemType;
using Objects = TutorialObjectsContainer;

constexpr Seconds KeyHoldTime = 150ms;

} // namespace

TutorialTask::TutorialTask(Setup setup) : _base(std::move(setup)) {}

TutorialTask::~TutorialTask() = default;

Ref<Tutorial::TutorialManager> TutorialTask::TutorialManager() {
    return Tutorial::TutorialManager::Instance();
}

SupportedTutorialControllers TutorialTask::ControllersType() const {
    return TutorialManager()->ControllersType();
}

void TutorialTask::PrintText(int order) const {
    TutorialManager()->PrintText(TaskName(), order);
}

// The button lives in _keys through a unique_ptr, so the returned reference survives later
// additions to the vector. It dies when the run ends or the step starts again, so don't keep it
// beyond the run.
InputElements::Button& TutorialTask::Key(KeyCode key) {
    return *_keys.emplace_back(InputElements::ButtonExtensions::AsNewButton(key, KeyHoldTime));
}

void TutorialTask::StartTask() {
    // The run before may still be delivering the event that started this one; its subscriptions end, its owner stays.
    if (_disposable) _disposable->Dispose();
    _disposable = std::make_unique<CompositeDisposable>();
    _keys.clear();
    // Set before the subscription below: that one can report at once, and its handler ignores a
    // stop while the flag is false.
    _running = true;
    TutorialOriginalValues& original = Objects::Original();
    // Poses are recorded once per registry; a later step would otherwise record props that an
    // earlier one had moved.
    if (!original.taken) Objects::SetOriginalValues();
    GetNode().SetActive(true);
    Objects::SetState(Objects::SystemToggle(SystemType::Skeletal), false, true, false);
    Objects::BodyPartSelection().SetActive(false);
    // Reports at once; a stop ends the step as if it were done, and the manager's cancel keeps the chain from going on.
    _stopDisposable = TutorialManager()->TutorialFinished().WhereIs(true).Subscribe([this] {
        if (_running) EndTask(true);
    });
}

void TutorialTask::EndTask(bool next) {
    // Clears the flag first, so a second call, or one that arrives during the clean-up, returns
    // here and the chain advances at most once per run.
    if (!std::exchange(_running, false)) return;
    _stopDisposable.Clear();
    ResetSceneObjectsTransform();
    SetAllInactive();
    Objects::ResetAll(_base.resetBoneItem);
    GetNode().SetActive(false);
    const auto manager = TutorialManager();
    manager->UnhiglightControllers();
    _disposable->Clear();
    _keys.clear();
    // A stop ends the running step through the flag; the chain does not go on past it.
    if (!manager->Canceled() && next && manager->Running()) manager->NextTask();
}

Ref<TutorialTask> TutorialTask::GoToNextTask() {
    if (!_base.nextTask) return nullptr;
    _base.nextTask->GetNode().SetActive(true);
    _base.nextTask->StartTask();
    return _base.nextTask;
}

void TutorialTask::ResetSceneObject(Node& node, Vec3 position) {
    node.SetPosition(position).SetActive(false);
}

// Reads the saved poses, so they must have been taken, as StartTask sees to. Of the three models
// it leaves only the skeleton visible, and the bone unselected with accio, grab, gaze and touch
// off, so a step has to enable what it needs.
void TutorialTask::ResetSceneObjectsTransform() const {
    const TutorialOriginalValues& original = Objects::Original();
    ResetSceneObject(Objects::ControllerLeft(), original.leftControllerPosition);
    Objects::ControllerLeft().SetLocalEulerAngles({});
    ResetSceneObject(Objects::ControllerRight(), original.rightControllerPosition);
    Objects::ControllerRight().SetLocalEulerAngles({});
    Objects::SystemSceneObject(SystemType::Skeletal).SetActive(true);
    Objects::SystemSceneObject(SystemType::Muscular).SetActive(false);
    Objects::SystemSceneObject(SystemType::Veins).SetActive(false);
    TutorialInteractiveAnatomyItem& bone = Objects::BoneItem();
    bone.UnSelectItem();
    bone.SetAccioEnabled(false);
    bone.SetGrabEnabled(false);
    bone.SetGazeEnabled(false);
    bone.SetTouchEnabled(false);
    ResetSceneObject(Objects::Plane(), original.plane);
    ResetSceneObject(Objects::Raycast().GetNode(), original.raycast);
    ResetSceneObject(Objects::Button(), original.button);
}

void TutorialTask::SetAllInactive() const {
    for (Node* node : {&Objects::Button(), &Objects::Raycast().GetNode(), &Objects::Plane(), &Objects::ControllerLeft(),
                       &Objects::ControllerRight()})
        node->SetActive(false);
}

} // namespace Tutorial::TutorialTasks
