/*
 * Runs three tutorial steps on the hand menu's system toggles: switching the muscles on, switching
 * whole systems on and off, and stepping through the levels of the muscles. StartTask in each
 * opens the hand menu and puts the toggles into a known state. User input then leads from stage to
 * stage, with each stage replacing the subscription of the one before, and the last calls
 * EndTask(true). The first two steps also share a looping demonstration of a controller pressing a
 * key.
 */
#include "tutorials/tutorial/steps/system_steps.h"

#include "engine/physics/collider.h"
#include "engine/reactive/frame_streams.h"
#include "tutorials/tutorial/steps/demo.h"
#include "tutorials/tutorial/tutorial_interactive_anatomy_item.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Tutorial::TutorialTasks {
namespace {

using Database::SystemType;
using Objects = TutorialObjectsContainer;

// Lets the result of the last press be seen before the step closes.
constexpr Seconds ClosingTime = 0.8s;

Views::UI::InteractiveSystemUiComponent& Toggle(SystemType system) {
    return Objects::SystemToggle(system);
}

/// The cursor goes to the demonstration key and back, and the key goes down under it.
Tween PressKeyLoop(const Object& owner, Node& controller) {
    const TutorialOriginalValues& original = Objects::Original();
    Node& button = Objects::Button();
    const float z0 = button.LocalPosition().z;
    // The cursor is a child of the controller, so moving the controller by -d lays the cursor on
    // the key: with the cursor at x 0.3 and the key at 0.1, d is 0.2 and the cursor ends at 0.1.
    // This holds only if the controller starts from its original position, which
    // RightControllerWithCursor sees to.
    const Vec3 d = Objects::Cursor().Position() - button.Position();
    Sequence loop = Demo::Loop(owner);
    loop.Insert(0s, TweenPosition(controller, original.rightControllerPosition - d, 2s));
    loop.Insert(2s, TweenPosition(controller, original.rightControllerPosition, 2s));
    // The key goes down as the cursor arrives at 2 s and comes up at 4 s, when the controller is
    // back, so a round lasts 4.25 s.
    loop.Insert(2s, TweenLocalPosition(button, Axis::Z, z0 + 0.01f, 0.25s));
    loop.Insert(4s, TweenLocalPosition(button, Axis::Z, z0, 0.25s));
    return loop;
}

Node& RightControllerWithCursor() {
    Node& controller = Objects::ControllerRight();
    controller.SetPosition(Objects::Original().rightControllerPosition);
    Objects::Cursor().SetParent(controller);
    return controller;
}

} // namespace

// Switching the muscles on.

void PushButtonTutorialTask::StartTask() {
    // Dropped without being run, so that RunAndClear in AnimateController does not call a callback
    // from an earlier run.
    _endHighlight = {};
    if (!Objects::BoneItem().Returned()) Objects::BoneItem().OnReturn(0.5s);
    TutorialTask::StartTask();
    TutorialManager()->OpenHandMenu();
    PrintText(0);
    // Done before subscribing, so the change made here is not taken for the user's own.
    Objects::SetState(Toggle(SystemType::Muscular), true, false, true);
    Toggle(SystemType::Muscular)
        .OnValueChangedAsObservable()
        .WhereIs(true)
        .First()
        .Subscribe([this] { EndTask(true); })
        .AddTo(Disposable());
    AnimateController();
}

void PushButtonTutorialTask::AnimateController() {
    Demo::RunAndClear(_endHighlight);
    Demo::ShowOnly(true, {});
    Objects::Button().SetActive(true);
    _seq = PressKeyLoop(*this, RightControllerWithCursor());
    Demo::Glow(*Objects::ControllerContainerRight().gripMesh, _endHighlight);
}

void PushButtonTutorialTask::EndTask(bool next) {
    Demo::RunAndClear(_endHighlight);
    _seq.Kill();
    Disposable().Clear();
    TutorialTask::EndTask(next);
}

// Switching systems.

int ChangeSystemTutorialTask::SystemsOn() {
    int on = 0;
    for (const SystemType system : {SystemType::Skeletal, SystemType::Muscular, SystemType::Veins})
        on += Objects::SystemSceneObject(system).IsActiveSelf() ? 1 : 0;
    return on;
}

void ChangeSystemTutorialTask::StartTask() {
    PrintText(0);
    TutorialTask::StartTask();
    TutorialManager()->OpenHandMenu();
    Objects::SetState(Toggle(SystemType::Skeletal), false, true, false);
    Objects::SetState(Toggle(SystemType::Muscular), true, true, true);
    Objects::SetState(Toggle(SystemType::Veins), false, false, false);
    Objects::SystemSceneObject(SystemType::Muscular).SetActive(true);
    // Any first change of the muscles toggle opens the second stage, where all three toggles
    // become usable.
    _stage = Toggle(SystemType::Muscular).OnValueChangedAsObservable().First().Subscribe([this] { MusclesInactive(); });
    _activeCount.SetValue(0);
    _countDisposable = _activeCount.WhereIs(3).First().Subscribe([this] { AllSystemsOn(); });
    AnimateController();
}

void ChangeSystemTutorialTask::AnimateController() {
    Objects::Button().SetActive(true);
    _seq = PressKeyLoop(*this, RightControllerWithCursor());
}

void ChangeSystemTutorialTask::MusclesInactive() {
    PrintText(1);
    Objects::SystemSceneObject(SystemType::Muscular).SetActive(false);
    Objects::SetState(Toggle(SystemType::Skeletal), true, true, false);
    Objects::SetState(Toggle(SystemType::Muscular), true, false, false);
    Objects::SetState(Toggle(SystemType::Veins), true, false, false);
    // Brings the count up to date with the muscles now hidden, before the user's changes begin to
    // arrive.
    _activeCount.SetValue(SystemsOn());
    _stage.Clear();
    for (const SystemType system : {SystemType::Skeletal, SystemType::Muscular, SystemType::Veins})
        Toggle(system)
            .OnValueChangedAsObservable()
            .Subscribe([this, system](bool on) { ChangeSystem(system, on); })
            .AddTo(Disposable());
}

// The order matters: SystemsOn reads the active flags, so counting first would give the state
// before this change.
void ChangeSystemTutorialTask::ChangeSystem(SystemType system, bool on) {
    Objects::SystemSceneObject(system).SetActive(on);
    _activeCount.SetValue(SystemsOn());
}

// Reached when all three systems are on. The wait for three is replaced by a wait for the skeleton
// and the muscles alone.
void ChangeSystemTutorialTask::AllSystemsOn() {
    _seq.Kill();
    SetAllInactive();
    _countDisposable.Clear();
    PrintText(2);
    _countDisposable = _activeCount
                           .Where([](int count) {
                               // Two systems are not enough by themselves: skeleton and veins also
                               // make 2 but leave the step open. With all three on, switching the
                               // veins off gives the pair that ends it.
                               return count == 2 && Objects::SystemSceneObject(SystemType::Skeletal).IsActiveSelf() &&
                                      Objects::SystemSceneObject(SystemType::Muscular).IsActiveSelf();
                           })
                           .First()
                           .Subscribe([this] { EndTask(true); });
}

void ChangeSystemTutorialTask::EndTask(bool next) {
    _seq.Kill();
    _stage.Clear();
    _countDisposable.Clear();
    Disposable().Clear();
    TutorialTask::EndTask(next);
}

// The levels of the muscles.

void LevelSystemTutorialTask::StartTask() {
    TutorialTask::StartTask();
    PrintText(0);
    TutorialManager()->OpenHandMenu();
    Objects::ControllerLeft().SetActive(false);
    Objects::ControllerRight().SetActive(false);
    _currentLevel = 1;
    _items = TutorialInteractiveAnatomyItem::GetChildItems(Objects::SystemSceneObject(SystemType::Muscular));
    // The level starts at 1 and the first two stages only raise it, so the plus key stays locked
    // until LevelMinusPressed2.
    AllowOnly(true);
    Objects::SetState(Toggle(SystemType::Skeletal), false, true, false);
    Objects::SetState(Toggle(SystemType::Muscular), false, true, true);
    Objects::SystemSceneObject(SystemType::Muscular).SetActive(true);
    OnStage(true, [this] { LevelMinusPressed(); });
}

// Leaves exactly one of the two level keys able to be pressed, by enabling its collider and
// disabling the other's.
void LevelSystemTutorialTask::AllowOnly(bool minus) const {
    auto& muscles = Toggle(SystemType::Muscular);
    if (const auto collider = muscles.LevelPlus()->Collider()) collider->SetEnabled(!minus);
    if (const auto collider = muscles.LevelMinus()->Collider()) collider->SetEnabled(minus);
    // The key that does nothing looks it.
    muscles.UpdateLevelButtons(minus ? 3 : 1, 1, 3);
}

// Waits for one click on the given key. The assignment replaces the previous stage's subscription,
// so only the current stage's handler can run.
void LevelSystemTutorialTask::OnStage(bool minus, std::function<void()> handler) {
    auto& muscles = Toggle(SystemType::Muscular);
    const auto& button = minus ? muscles.LevelMinus() : muscles.LevelPlus();
    _levelsDisposable = button->OnClickAsObservable().First().Subscribe(std::move(handler));
}

// Minus raises the number and plus lowers it: the four presses give 2, 3, 2 and 1. Items that no
// longer exist are skipped.
void LevelSystemTutorialTask::UpdateLevel(int level) {
    _currentLevel = level;
    for (const auto& item : _items)
        if (item) item->ShowLevelAndGreater(level);
}

void LevelSystemTutorialTask::LevelMinusPressed() {
    UpdateLevel(2);
    PrintText(1);
    OnStage(true, [this] { LevelMinusPressed2(); });
}

void LevelSystemTutorialTask::LevelMinusPressed2() {
    PrintText(2);
    UpdateLevel(3);
    AllowOnly(false);
    OnStage(false, [this] { LevelPlusPressed(); });
}

void LevelSystemTutorialTask::LevelPlusPressed() {
    UpdateLevel(2);
    PrintText(3);
    OnStage(false, [this] { LevelPlusPressed2(); });
}

void LevelSystemTutorialTask::LevelPlusPressed2() {
    _levelsDisposable.Clear();
    UpdateLevel(1);
    // Kept in a member so that EndTask can cancel it; a step left during the wait is then not
    // ended a second time.
    _timeDisposable = Timer(ClosingTime).Subscribe([this] { EndTask(true); });
}

void LevelSystemTutorialTask::EndTask(bool next) {
    _levelsDisposable.Clear();
    _timeDisposable.Clear();
    if (Running()) {
        // The step may be left at level 2 or 3, so all the muscles' levels are shown again for
        // what follows.
        UpdateLevel(1);
        auto& muscles = Toggle(SystemType::Muscular);
        for (const auto& button : {muscles.LevelPlus(), muscles.LevelMinus()})
            if (const auto collider = button->Collider()) collider->SetEnabled(false);
    }
    TutorialTask::EndTask(next);
}

} // namespace Tutorial::TutorialTasks
