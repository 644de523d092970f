/*
 * Runs the four steps about hiding: hide items, enter ant mode and fly to a mark, hide there, and
 * leave again. Each StartTask sets up the menu toggles and systems and waits for a first event;
 * callbacks then print the next text and subscribe to what follows until EndTask(true). Hidden
 * items are collected so that they can be shown again, and the ant mode hiding step hands its list
 * to the leaving step when the chain goes on. Ant mode and hiding are switches of the shared
 * manager, so the order in which steps turn them on and off matters.
 */
#include "tutorials/tutorial/steps/hiding_steps.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "foundation/settings/interaction_settings.h"
#include "tutorials/tutorial/steps/demo.h"
#include "tutorials/tutorial/tutorial_interactive_anatomy_item.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_input/devices/mouse_controller.h"
#include "vr_input/player/input_handler.h"
#include "vr_shell/player/osmira_player_handler.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Tutorial::TutorialTasks {
namespace {

using Database::SystemType;
using Item = Ref<TutorialInteractiveAnatomyItem>;
using Objects = TutorialObjectsContainer;

// Hides wanted after the first one, so both hiding steps end at the sixth: the first step counts
// items, the ant mode step counts bursts.
constexpr int MoreHides = 5;
constexpr Seconds HideBurst = 0.2s, PericardiumDelay = 1s;
// Distance between the camera and the mark that counts as being there: 2 ends the flight, 2.1 does
// not.
constexpr float Arrived = 2;

void SetCollider(Views::UI::InteractiveMenuToggle& toggle, bool enabled) {
    if (const auto collider = toggle.GetNode().Get<Collider>()) collider->SetEnabled(enabled);
}

/// Fades the view out and in again, as ant mode begins or ends behind it.
void Blink() {
    const auto player = TutorialTask::TutorialManager()->Player();
    if (!player) return;
    player->FadeOut().OnComplete([player] {
        if (player) player->FadeIn();
    });
}

Ref<Animator> DemoAnimator() {
    return Objects::ControllerRight().Get<Animator>();
}

void StopDemoAnimator() {
    if (const auto animator = DemoAnimator()) {
        // The thumb lets go, so that the controller is at rest when it shows again.
        animator->Seek(0);
        animator->SetSpeed(0);
        animator->SetEnabled(false);
    }
}

// Shows the items and empties the list, so a second call does nothing. Null entries are skipped.
// With endGaze, a gaze still counted on an item is ended as well, as it may have been hidden while
// looked at.
void ShowAll(HiddenItems& items, bool endGaze) {
    for (const Item& item : items) {
        if (!item) continue;
        item->ShowItem();
        if (endGaze && item->GazeCount() > 0) item->OnGazeOff();
    }
    items.clear();
}

// Ends after the first change to the wanted value; changes to the other value pass without effect.
Observable<> ValuesOf(Views::UI::InteractiveMenuToggle& toggle, bool wanted) {
    return toggle.OnValueChangedAsObservable().WhereIs(wanted).First();
}

} // namespace

// Hiding.

void HideItemTutorialTask::StartTask() {
    TutorialTask::StartTask();
    PrintText(0);
    const auto manager = TutorialManager();
    manager->OpenHandMenu();
    if (manager->HideToggle()) manager->HideToggle()->SetClickEnabled(true);
    _count = 0;
    _hiddenItems.clear();
    Objects::SetState(Objects::HideButton(), true, false, false);
    Objects::SetState(Objects::AntModeButton(), false, false, false);
    Objects::SetState(Objects::SystemToggle(SystemType::Muscular), false, true, true);
    Objects::SystemSceneObject(SystemType::Muscular).SetActive(true);
    _buttonDisposable = ValuesOf(Objects::HideButton(), true).Subscribe([this] { HidePressed(); });
}

void HideItemTutorialTask::HidePressed() {
    _buttonDisposable.Clear();
    SetCollider(Objects::HideButton(), false);
    PrintText(1);
    TutorialManager()->SetHideEnabled(true);
    // One item is enough here: HideFirst then subscribes anew, and the real count starts there.
    _hideDisposable =
        TutorialManager()->HiddenItemObservable().First().Subscribe([this](const Item& item) { HideFirst(item); });
    for (const Item& item :
         TutorialInteractiveAnatomyItem::GetChildItems(Objects::SystemSceneObject(SystemType::Muscular))) {
        item->SetGazeEnabled(true);
        item->SetTouchEnabled(true);
    }
    AnimateController();
}

void HideItemTutorialTask::HideFirst(const Item& item) {
    _hideDisposable.Clear();
    _count = 0;
    _hiddenItems.push_back(item);
    // The kill hides the line through OnKill, but the glow stays until EndTask runs _end.
    _seq.Kill();
    PrintText(2);
    _hideDisposable = TutorialManager()
                          ->HiddenItemObservable()
                          .Where([](const Item& hidden) { return bool(hidden); })
                          .Subscribe([this](const Item& hidden) { Hide(hidden); });
}

void HideItemTutorialTask::Hide(const Item& item) {
    _hiddenItems.push_back(item);
    // _count is 0 after the first item, so these calls give 1, 2, 3, 4 and 5, and the fifth ends
    // the step. The item is stored before that, because EndTask shows again what the list holds.
    if (++_count == MoreHides) EndTask(true);
}

void HideItemTutorialTask::AnimateController() {
    const AnimationControllerContainer& demo = Objects::ControllerContainerRight();
    Demo::ShowOnly(true, {0, 0, -115});
    Demo::ReleaseTrigger(demo, true);
    Demo::Glow(demo.TriggerMesh(), _end);
    LineRenderer& line = Objects::Raycast();
    const Sequence loop = Demo::Loop(*this);
    // One round takes 3 s: a slight pull for 0.5 s, the line for 1 s, the full pull for 0.5 s,
    // another 1 s, then the line goes and the trigger jumps back.
    loop.Append(Demo::PressTrigger(demo, *demo.slightlyPressedTrigger, 0.5s).OnComplete([&line] {
        line.GetNode().SetActive(true);
    }));
    loop.AppendInterval(1s);
    loop.Append(Demo::PressTrigger(demo, *demo.completelyPressedTrigger, 0.5s));
    loop.AppendInterval(1s);
    loop.AppendCallback([&line, demo] {
        line.GetNode().SetActive(false);
        Demo::ReleaseTrigger(demo, true);
    });
    // A kill may come while the line is showing, before the callback that hides it has run.
    loop.OnKill([&line] { line.GetNode().SetActive(false); });
    _seq = loop;
    Objects::SetPositions(line, Objects::Cursor(), Objects::BoneItem().GetNode());
}

void HideItemTutorialTask::EndTask(bool next) {
    _hideDisposable.Clear();
    _buttonDisposable.Clear();
    // The loop ends with the step, however it ends, so that no line is left flashing.
    _seq.Kill();
    // The manager, the line and the trigger are shared between steps, so a step that is not
    // running must not reset them.
    if (Running()) {
        TutorialManager()->StopAntMode();
        TutorialManager()->SetHideEnabled(false);
        Demo::RunAndClear(_end);
        Objects::Raycast().GetNode().SetActive(false);
        Demo::ReleaseTrigger(Objects::ControllerContainerRight(), true);
        ShowAll(_hiddenItems, false);
    }
    TutorialTask::EndTask(next);
}

// Ant mode.

void AntmodeTutorialTask::StartTask() {
    PrintText(0);
    const auto manager = TutorialManager();
    manager->OpenHandMenu();
    if (manager->AntManTogle()) manager->AntManTogle()->SetClickEnabled(true);
    Objects::SetState(Objects::AntModeButton(), true, false, false);
    Objects::SetState(Objects::HideButton(), false, true, false);
    auto& muscles = Objects::SystemToggle(SystemType::Muscular);
    Objects::SetState(muscles, false, false, false);
    muscles.SetClickEnabled(false);
    Objects::SetState(Objects::SystemToggle(SystemType::Veins), false, true, false);
    TutorialTask::StartTask();
    Objects::SystemSceneObject(SystemType::Muscular).SetActive(false);
    Objects::SystemSceneObject(SystemType::Veins).SetActive(true);
    _buttonDisposable = ValuesOf(Objects::AntModeButton(), true).Subscribe([this] {
        Blink();
        AntmodePressed();
    });
}

void AntmodeTutorialTask::AntmodePressed() {
    _buttonDisposable.Clear();
    PrintText(1);
    SetCollider(Objects::AntModeButton(), false);
    const auto manager = TutorialManager();
    manager->StartAntMode(*_setup.playerPosition);
    const SupportedTutorialControllers type = ControllersType();
    Observable<> fly;
    bool any = false;
    // The first stream takes the place of the empty fly and later ones are merged into it; any
    // tells the two cases apart. It also tells below whether there is an input to subscribe to at
    // all.
    const auto add = [&](Observable<> stream) {
        fly = any ? fly.Merge(stream) : stream;
        any = true;
    };
    if (!IsHeadset(type)) {
        if (const auto mouse = manager->AnyHand().As<::Controllers::MouseController>())
            add(Demo::Presses(mouse->Middle()));
    } else if (type == SupportedTutorialControllers::ViveController) {
        manager->HighlightLeftController();
        const auto left = manager->LeftHand();
        if (left && left->Touchpad() && left->Touchpad()->Press()) add(Demo::Presses(*left->Touchpad()->Press()));
    } else {
        manager->HighlightRightController();
        // A thumbstick of either hand starts the flight, though the right controller alone is
        // highlighted.
        for (const auto& hand : {manager->RightHand(), manager->LeftHand()})
            if (hand && hand->Thumbstick()) add(hand->Thumbstick()->OnMoveStarted());
    }
    if (any) _flyDisposable = fly.First().Subscribe([this] { FlyStarted(); });
    AnimateController();
}

void AntmodeTutorialTask::AnimateController() {
    Node& controller = Objects::ControllerRight().SetActive(true);
    if (const auto holder = controller.Parent()) holder->SetLocalPosition({0.5f, 0.6f, 0.4f});
    Demo::Glow(*Objects::ControllerContainerRight().teleportMesh, _end);
    if (const auto animator = DemoAnimator()) {
        animator->SetSpeed(1);
        animator->Play(_setup.flyAnimation);
    }
}

void AntmodeTutorialTask::FlyStarted() {
    PrintText(2);
    _setup.finalPosition->SetActive(true);
    _flyDisposable.Clear();
    Node& camera = TutorialManager()->Player()->PlayerCamera()->GetNode();
    // The camera's position is watched rather than the input, so the step ends at the mark however
    // the user gets there. First keeps further movement inside the radius from ending it again.
    _followDisposable = Watch(camera, [&camera] { return camera.Position(); })
                            .Where([this](Vec3 position) {
                                return glm::distance(position, _setup.finalPosition->Position()) <= Arrived;
                            })
                            .First()
                            .Subscribe([this] { EndTask(true); });
}

void AntmodeTutorialTask::EndTask(bool next) {
    Demo::RunAndClear(_end);
    _flyDisposable.Clear();
    _buttonDisposable.Clear();
    _followDisposable.Clear();
    _setup.finalPosition->SetActive(false);
    // Read before the base class ends the step, as the animator is stopped after that and the
    // answer may have changed by then.
    const bool running = Running();
    TutorialTask::EndTask(next);
    if (running) StopDemoAnimator();
}

// Hiding in ant mode.

void AntmodeHideTutorialTask::StartTask() {
    TutorialTask::StartTask();
    PrintText(0);
    const auto manager = TutorialManager();
    manager->OpenHandMenu();
    manager->StartAntMode(*_setup.playerPosition);
    _hiddenItems.clear();
    Objects::SystemSceneObject(SystemType::Veins).SetActive(true);
    Objects::SetState(Objects::HideButton(), true, true, false);
    Objects::SetState(Objects::AntModeButton(), false, true, false);
    Objects::SetState(Objects::SystemToggle(SystemType::Veins), false, true, false);
    // One below zero, so that the first burst gives 0 and prints the next text. Six bursts give 0,
    // 1, 2, 3, 4 and 5, and 5 > MoreHides - 1 ends the step.
    _count = -1;
    // Arrived at the mark, the user stays before the heart until they have looked at it, though they still hold the
    // key that flies: flying on would carry them into the ribs.
    SetFlightPaused(true);
    // A look that comes within the first second does not count.
    _gazeDisposable = Timer(PericardiumDelay).Subscribe([this] {
        _gazeDisposable = _setup.pericardium->OnGazeOnAsObservable().First().Subscribe([this] { GazedItem(); });
    });
}

void AntmodeHideTutorialTask::SetFlightPaused(bool paused) {
    // Only ant mode flies: out of it, there is nothing to take up again.
    if (std::exchange(_flightPaused, paused) != paused && TutorialManager()->AntMode())
        OsmiraSettings::InteractionSettings::Instance().SetFlying(!paused);
}

void AntmodeHideTutorialTask::GazedItem() {
    PrintText(1);
    SetFlightPaused(false);
    TutorialManager()->SetHideEnabled(true);
    // Every hidden item is kept, to come back later; only the count waits for a burst of hides to settle.
    _hideDisposable = TutorialManager()
                          ->HiddenItemObservable()
                          .Where([](const Item& item) { return bool(item); })
                          .Do([this](const Item& item) { _hiddenItems.push_back(item); })
                          .Throttle(HideBurst)
                          .Subscribe([this] { Hide(); });
}

void AntmodeHideTutorialTask::Hide() {
    ++_count;
    if (_count == 0) PrintText(2);
    if (_count > MoreHides - 1) EndTask(true);
}

void AntmodeHideTutorialTask::EndTask(bool next) {
    _hideDisposable.Clear();
    _gazeDisposable.Clear();
    if (Running()) {
        SetFlightPaused(false);
        Demo::ReleaseTrigger(Objects::ControllerContainerRight(), true);
        const auto manager = TutorialManager();
        // Empty where the next step is of another type; nobody would take the list then, so it is
        // shown again here.
        const auto following = NextTask().As<AntModeFinishTutorialTask>();
        // A stop ends the chain here: what was hidden comes back, and hiding is off again.
        if (!manager->Running() || !following) {
            ShowAll(_hiddenItems, true);
            manager->SetHideEnabled(false);
        } else {
            // The items stay hidden and hiding stays enabled; the leaving step undoes both in its
            // own EndTask. The handover has to come before the base class ends this step, so that
            // the list is there when the next one starts.
            following->SetHiddenItems(std::exchange(_hiddenItems, {}));
        }
    }
    TutorialTask::EndTask(next);
}

// Leaving ant mode.

void AntModeFinishTutorialTask::StartTask() {
    PrintText(0);
    TutorialManager()->OpenHandMenu();
    // A list handed over before the start is kept. Without one an empty list is made, since the
    // subscription below writes through the optional.
    if (!_hiddenItems) _hiddenItems.emplace();
    Objects::SetState(Objects::AntModeButton(), true, true, false);
    Objects::SetState(Objects::HideButton(), false, true, false);
    Objects::SetState(Objects::SystemToggle(SystemType::Muscular), false, false, false);
    Objects::SetState(Objects::SystemToggle(SystemType::Veins), false, true, false);
    Objects::SystemSceneObject(SystemType::Muscular).SetActive(false);
    Objects::SystemSceneObject(SystemType::Veins).SetActive(true);
    TutorialTask::StartTask();
    // Waits for the toggle to go off, where the step that entered ant mode waited for it to go on.
    _buttonDisposable = ValuesOf(Objects::AntModeButton(), false).Subscribe([this] {
        Blink();
        AntmodePressed();
    });
    // Items hidden during this step join the ones handed over, so that all of them come back
    // together in EndTask.
    _hideDisposable = TutorialManager()
                          ->HiddenItemObservable()
                          .Where([](const Item& item) { return bool(item); })
                          .Subscribe([this](const Item& item) { _hiddenItems->push_back(item); });
}

void AntModeFinishTutorialTask::AntmodePressed() {
    _buttonDisposable.Clear();
    SetCollider(Objects::AntModeButton(), false);
    TutorialManager()->StopAntMode();
    EndTask(true);
}

void AntModeFinishTutorialTask::EndTask(bool next) {
    _buttonDisposable.Clear();
    _hideDisposable.Clear();
    if (Running()) {
        StopDemoAnimator();
        const auto manager = TutorialManager();
        manager->SetHideEnabled(false);
        if (_hiddenItems) ShowAll(*_hiddenItems, true);
        // Back to no list at all, so that the next start takes one handed over or makes its own.
        _hiddenItems.reset();
        // However the step ends, the world is its own size again.
        manager->StopAntMode();
    }
    TutorialTask::EndTask(next);
}

} // namespace Tutorial::TutorialTasks
