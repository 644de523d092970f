/*
 * Runs three tutorial steps: opening the hand menu, turning and raising the body, and choosing a
 * body region. StartTask in each shows the first text, prepares the scene, subscribes to input and
 * starts a demonstration on a model controller; the input callbacks then move the step forward
 * until one calls EndTask(true). EndTask can also arrive halfway, so each one stops its own
 * effects first, undoes scene changes only while Running(), and calls the base class last. The
 * scene objects come from TutorialObjectsContainer and are shared between the steps, which is why
 * they are put back.
 */
#include "tutorials/tutorial/steps/menu_steps.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "tutorials/tutorial/steps/demo.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_input/devices/mouse_controller.h"
#include "vr_input/devices/oculus_tracked_remote.h"
#include "vr_input/elements/button.h"
#include "vr_input/player/input_handler.h"
#include "vr_shell/mapping/desk_keys.h"
#include "vr_shell/player/osmira_player_handler.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Tutorial::TutorialTasks {
namespace {

using Database::SystemType;
using Objects = TutorialObjectsContainer;

} // namespace

void MenuTutorialTask::StartTask() {
    TutorialTask::StartTask();
    Objects::SystemToggle(SystemType::Muscular).SetClickEnabled(true);
    PrintText(0);
    const auto manager = TutorialManager();
    const SupportedTutorialControllers type = ControllersType();
    const auto subscribe = [this](const Ref<InteractiveObjectController>& hand) {
        // A remote opens the menu with its back button.
        const auto remote = hand.As<::Controllers::OculusTrackedRemote>();
        // A missing hand ends up as a null button and gets no subscription, so one absent
        // controller does not stop the other from being used.
        InputElements::Button* menu = remote ? &remote->Back() : hand ? hand->Menu() : nullptr;
        if (!menu) return;
        // Only the first press of a hand counts. Where both hands are subscribed, the first to
        // press reaches EndTask, which clears Disposable() and with it the other hand's
        // subscription.
        Demo::Presses(*menu)
            .First()
            .Subscribe([this, hand] { MenuOpened(hand ? hand->Source().SceneObject() : nullptr); })
            .AddTo(Disposable());
    };
    if (!IsHeadset(type)) {
        // Without a headset there is no hand to hang the menu on, so the player's node serves as
        // the anchor.
        Key(Presenters::DeskKeys::Menu.code)
            .OnClick()
            .First()
            .Subscribe([this, manager] { MenuOpened(&manager->Player()->GetNode()); })
            .AddTo(Disposable());
    } else if (IsOculusFamily(type)) {
        manager->HighlightLeftController();
        subscribe(manager->LeftHand());
    } else {
        subscribe(manager->LeftHand());
        subscribe(manager->RightHand());
    }
    AnimateController();
}

void MenuTutorialTask::AnimateController() {
    Node& controller = Demo::ShowOnly(false, {-55, 0, 0});
    controller.SetLocalPosition({});
    // Glow receives _endHighlight, the same callback that EndTask passes to RunAndClear to finish
    // the highlight.
    Demo::Glow(*Objects::ControllerContainerLeft().menuMesh, _endHighlight);
}

// Toggles the menu before ending the step. A missing menu handler is passed over, and the step
// still ends.
void MenuTutorialTask::MenuOpened(const Ref<Node>& anchor) {
    if (const auto menu = HandMenuHandler::Instance()) menu->ToggleHandMenu(anchor);
    Objects::SetState(Objects::SystemToggle(SystemType::Skeletal), false, true, false);
    EndTask(true);
}

void MenuTutorialTask::EndTask(bool next) {
    Demo::RunAndClear(_endHighlight);
    Disposable().Clear();
    if (Running()) {
        Objects::ControllerLeft().SetActive(false);
        Objects::ControllerRight().SetActive(false);
    }
    TutorialTask::EndTask(next);
}

} // namespace Tutorial::TutorialTasks

namespace Tutorial::TutorialTasks {
namespace {

using Objects = TutorialObjectsContainer;

// The lowest local height of the model, and the limit and growth per physics step of the turning
// factor. Starting from 1, the factor needs about 40 steps to reach 1.8.
constexpr float LowestModel = -1.7f, MostIncrement = 1.8f, IncrementStep = 0.02f;
constexpr unsigned PressesForUpDown = 2, LastPress = 6;

/// The press, the release and the value that drive the turning, by the kind of controller.
struct TurnInput {
    Observable<> press, release;
    Observable<Vec2> value;
    bool mouse = false;
};

// Brings three kinds of device to one shape, so that StartTask needs no cases of its own. No value
// is returned when the hand, pad or stick is absent, and StartTask then makes no input
// subscriptions.
std::optional<TurnInput> TurnInputOf(SupportedTutorialControllers type, const Tutorial::TutorialManager& manager) {
    if (!IsHeadset(type)) {
        const auto mouse = manager.AnyHand().As<::Controllers::MouseController>();
        if (!mouse) return std::nullopt;
        // The state that a button tells at subscription is no press.
        return TurnInput{.press = Demo::Presses(mouse->Left()),
                         .release = Demo::Releases(mouse->Left()),
                         .value = mouse->MousePosition(),
                         .mouse = true};
    }
    // On this controller the pad of the right hand is used, and it has to be pressed down. The
    // remaining headsets use the left thumbstick, where starting to move it counts as the press
    // and letting it come to rest as the release.
    if (type == SupportedTutorialControllers::ViveController) {
        const auto hand = manager.RightHand();
        const auto* pad = hand ? hand->Touchpad() : nullptr;
        if (!pad || !pad->Press()) return std::nullopt;
        return TurnInput{
            .press = Demo::Presses(*pad->Press()), .release = Demo::Releases(*pad->Press()), .value = pad->Value()};
    }
    const auto hand = manager.LeftHand();
    const auto* stick = hand ? hand->Thumbstick() : nullptr;
    if (!stick) return std::nullopt;
    return TurnInput{.press = stick->OnMoveStarted(), .release = stick->OnMoveCompleted(), .value = stick->Value()};
}

} // namespace

void RotateBodyTutorialTask::StartTask() {
    PrintText(0);
    TutorialTask::StartTask();
    Objects::SystemSceneObject(Database::SystemType::Muscular).SetActive(false);
    Objects::SystemSceneObject(Database::SystemType::Veins).SetActive(false);
    Objects::SystemSceneObject(Database::SystemType::Skeletal).SetActive(true);
    const auto manager = TutorialManager();
    // Taken before any input can move the model, because EndTask puts the model back to exactly
    // this place.
    _originalTransform = TransformContainer::Of(*manager->Model());
    _upDown = _isSpinning = false;
    // Reset before the counter is subscribed to below; a count of six left from an earlier run
    // could otherwise end the step at once.
    _counter.SetValue(0);
    _moveVelocity = {};
    if (const auto input = TurnInputOf(ControllersType(), *manager)) {
        _mouse = input->mouse;
        const auto value = input->value;
        _startValue = {};
        value.First().Subscribe([this](Vec2 start) { _startValue = start; }).AddTo(Disposable());
        // A press counts from the next frame, when the value has come with it.
        input->press
            .Subscribe([this, value] {
                EveryFrame()
                    .First()
                    .Subscribe([this, value] {
                        // This runs a frame after the press, and the step may have ended in
                        // between.
                        if (!Running()) return;
                        // Every press begins slowly again; the factor grows only while the turning
                        // goes on.
                        _rotationIncrement = 1;
                        if (_mouse)
                            value.First().Subscribe([this](Vec2 start) { _startValue = start; }).AddTo(Disposable());
                        // Set before the count goes up, because the sixth press can call EndTask
                        // from inside SetValue, and EndTask clears this flag. Set afterwards, it
                        // would stay on when the step is over.
                        _isSpinning = true;
                        _counter.SetValue(_counter.Value() + 1);
                        // The sixth press may have ended the step; a movement started now would never stop.
                        if (Running()) StartContinuousMovement();
                    })
                    .AddTo(Disposable());
            })
            .AddTo(Disposable());
        // Only the flag is cleared. The physics subscription lives on until the next press
        // replaces it or EndTask clears it, and does nothing meanwhile.
        input->release.Subscribe([this] { _isSpinning = false; }).AddTo(Disposable());
        value.Where([this](Vec2) { return _isSpinning; }).Subscribe([this](Vec2 v) { OnDrag(v); }).AddTo(Disposable());
    }
    // The first press can only turn the body. The second unlocks raising and lowering and shows
    // the text for it; First() keeps later presses from printing it again.
    _counter.Where([](unsigned count) { return count >= PressesForUpDown; })
        .First()
        .Subscribe([this] {
            _upDown = true;
            PrintText(1);
        })
        .AddTo(Disposable());
    _counter.WhereIs(LastPress).First().Subscribe([this] { EndTask(true); }).AddTo(Disposable());
    AnimateController();
}

// A mouse gives a position, so its distance from the point of the press becomes the speed: pressed
// at x 0.40 and held at 0.55, it gives 0.15 for as long as it stays there. A stick or pad already
// gives a deflection and is used as it is.
void RotateBodyTutorialTask::OnDrag(Vec2 value) {
    _moveVelocity = _mouse ? value - _startValue : value;
}

// Assigning to the serial disposable drops the loop of the press before, so at most one loop moves
// the model, however many presses there were.
void RotateBodyTutorialTask::StartContinuousMovement() {
    _rotateContinuouslyDisposable = EveryFrame(Phase::PhysicsStep).Subscribe([this] {
        if (_isSpinning) RotateSelectedTransform(Time::PhysicsStep.count());
    });
}

// Does one physics step of movement along the stronger axis only, so a slightly slanted push does
// not turn and lift together. Equal axes count as turning.
void RotateBodyTutorialTask::RotateSelectedTransform(float dt) {
    Node& model = *TutorialManager()->Model();
    const Vec2 v = _moveVelocity;
    if (std::abs(v.y) > std::abs(v.x)) {
        // A mainly vertical push that is too weak, or comes before the second press, does nothing
        // at all; its sideways part is not used for turning instead.
        if (std::abs(v.y) <= _setup.upDownThreshold || !_upDown) return;
        // With y at -1.69, full downward input and a step of 0.02 s, the move is -0.016. That
        // would give -1.706, below the limit of -1.7, so the model stays at -1.69.
        const float y = model.LocalPosition().y, step = v.y * _setup.upDownSpeed * dt;
        // Looks at the height before the move, so the model can end slightly above 0: from -0.01 a
        // move of 0.016 takes it to 0.006, and the next one is refused.
        if (v.y > 0 && y > 0) return;
        // A move that would take it too low is skipped whole.
        if (v.y < 0 && y + step < LowestModel) return;
        model.SetLocalPosition(model.LocalPosition() + Vec3(0, step, 0));
        return;
    }
    if (std::abs(v.x) <= _setup.rotationThreshold) return;
    // Turning goes round the vertical line through the skeleton, not round the model's own origin,
    // so the model's position may change as well as its rotation.
    const Vec3 pivot = Objects::SystemSceneObject(Database::SystemType::Skeletal).Position();
    // The cube makes a held turn speed up: a factor of 1 gives 1, 1.5 gives 3.375 and 1.8 gives
    // about 5.83. At full input and 0.02 s that is 2.4 degrees in the first step and about 14 near
    // the limit.
    const float increment = _rotationIncrement * _rotationIncrement * _rotationIncrement;
    model.RotateAround(pivot, Direction::Up, -(_setup.rotationSpeed * v.x * increment * dt));
    // Compared before adding, so the factor can pass the limit by less than one increment.
    if (_rotationIncrement < MostIncrement) _rotationIncrement += IncrementStep;
}

void RotateBodyTutorialTask::AnimateController() {
    Demo::Glow(*Objects::ControllerContainerLeft().teleportMesh, _endHighlight);
    Objects::ControllerRight().SetActive(false);
    Demo::ShowOnly(false, {0, 0, 60}).SetLocalPosition({});
    TutorialManager()->HighlightLeftController();
    const Sequence loop = Demo::Loop(*this);
    loop.AppendInterval(1s);
    // Ties the highlight to the loop, so killing _seq in EndTask also finishes the glow.
    loop.OnKill([this] { Demo::RunAndClear(_endHighlight); });
    _seq = loop;
}

void RotateBodyTutorialTask::EndTask(bool next) {
    _seq.Kill();
    _rotateContinuouslyDisposable.Clear();
    _isSpinning = false;
    if (Running()) {
        Node& model = *TutorialManager()->Model();
        model.SetPosition(_originalTransform.position).SetRotation(_originalTransform.rotation);
    }
    TutorialTask::EndTask(next);
}

// Choosing a region.

void SelectBodyPartTutorialTask::SelectLocation(Views::UI::InteractiveUIElement& location) const {
    if (const auto renderer = location.GetNode().Get<MeshRenderer>(); renderer && renderer->SharedMaterial())
        renderer->OwnMaterial()->SetColor(_setup.selectColor);
}

// Both regions get back the one colour that StartTask read, so this must not be called before it
// has been read.
void SelectBodyPartTutorialTask::UnselectLocation(Views::UI::InteractiveUIElement& location) const {
    if (const auto renderer = location.GetNode().Get<MeshRenderer>(); renderer && renderer->SharedMaterial())
        renderer->OwnMaterial()->SetColor(_originalLocationColor);
}

// Switches the key and its collider together, and does nothing if there is no such key. Whether
// the key is shown at all is set separately.
void SelectBodyPartTutorialTask::SetBackButton(bool clickable) const {
    const auto& back = TutorialManager()->BackSelectionButton();
    if (!back) return;
    back->SetEnabled(clickable);
    if (const auto collider = back->Collider()) collider->SetEnabled(clickable);
}

void SelectBodyPartTutorialTask::StartTask() {
    PrintText(0);
    TutorialTask::StartTask();
    for (const auto system :
         {Database::SystemType::Muscular, Database::SystemType::Skeletal, Database::SystemType::Veins})
        Objects::SystemSceneObject(system).SetActive(false);
    _setup.headBones->SetActive(false);
    Objects::BodyPartSelection().SetActive(true);
    _setup.torsoLocation->SetEnabled(false);
    _setup.headLocation->SetEnabled(true);
    // The key back shows only in this step, and is locked until there is something to go back from.
    if (const auto& back = TutorialManager()->BackSelectionButton()) back->SetActive(true);
    SetBackButton(false);
    // Read before the first SelectLocation call, from the torso, which is not highlighted yet.
    // White stands in if there is no renderer or material to read.
    const auto renderer = _setup.torsoLocation->GetNode().Get<MeshRenderer>();
    _originalLocationColor =
        renderer && renderer->SharedMaterial() ? renderer->SharedMaterial()->Color() : Colors::White;
    SelectLocation(*_setup.headLocation);
    // _partsDisposable holds the one click that the current stage waits for: the head, then the
    // key back, then the torso. Each handler clears it before setting up the next stage.
    _partsDisposable = _setup.headLocation->OnClickAsObservable().First().Subscribe([this] { HeadSelectionClicked(); });
    AnimateControllerRaycast({-0.07f, -0.07f, 0.07f}, {-20.6f, 43, -72.3f}, *_setup.headBones);
}

void SelectBodyPartTutorialTask::HeadSelectionClicked() {
    _partsDisposable.Clear();
    PrintText(1);
    // Empties _seq and stops the old loop without completing it, so the Kill(true) in
    // AnimateControllerRaycast has nothing left to complete.
    std::exchange(_seq, {}).Kill();
    _setup.headBones->SetActive(true);
    Objects::BodyPartSelection().SetActive(false);
    SetBackButton(true);
    UnselectLocation(*_setup.headLocation);
    const auto& back = TutorialManager()->BackSelectionButton();
    _partsDisposable = back->OnClickAsObservable().First().Subscribe([this] { BackSelectionClicked(); });
    AnimateControllerRaycast({-0.316f, -0.094f, 0.191f}, {30.466f, -52.646f, -93.72f}, back->GetNode());
}

void SelectBodyPartTutorialTask::BackSelectionClicked() {
    _partsDisposable.Clear();
    PrintText(2);
    Objects::BodyPartSelection().SetActive(true);
    _setup.headBones->SetActive(false);
    // The head has been visited, so the two regions swap: from here only the torso can be chosen.
    _setup.torsoLocation->SetEnabled(true);
    _setup.headLocation->SetEnabled(false);
    SelectLocation(*_setup.torsoLocation);
    _partsDisposable = _setup.torsoLocation->OnClickAsObservable().First().Subscribe([this] {
        Log::Info("Torso location clicked");
        TorsoSelectionClicked();
    });
    AnimateControllerRaycast({}, {0, 0, -120}, _setup.torsoLocation->GetNode());
}

void SelectBodyPartTutorialTask::TorsoSelectionClicked() {
    _partsDisposable.Clear();
    Objects::SystemSceneObject(Database::SystemType::Skeletal).SetActive(true);
    Objects::BodyPartSelection().SetActive(false);
    SetBackButton(false);
    UnselectLocation(*_setup.torsoLocation);
    EndTask(true);
}

// Shows the model controller in the given pose, pointing a ray at the target and pulling its
// trigger over and over. Each stage calls it again with its own pose and target.
void SelectBodyPartTutorialTask::AnimateControllerRaycast(Vec3 position, Vec3 euler, const Node& target) {
    // Must come first: the old loop's OnKill hides the ray and finishes the glow, and would undo
    // the new ones if it ran after they were set.
    _seq.Kill(true);
    const AnimationControllerContainer& demo = Objects::ControllerContainerRight();
    Node& controller = Demo::ShowOnly(true, euler);
    Node& cursor = Objects::Cursor();
    cursor.SetActive(true);
    cursor.SetParent(controller);
    controller.SetLocalPosition(position);
    Demo::ReleaseTrigger(demo, true);
    Demo::Glow(demo.TriggerMesh(), _endHighlight);
    LineRenderer& line = Objects::Raycast();
    Node& trigger = demo.TriggerMesh().GetNode();
    const Sequence loop = Demo::Loop(*this);
    loop.Append(TweenLocalRotation(trigger, demo.slightlyPressedTrigger->LocalRotation(), 0.5s));
    // Joined to the rotation, so both start together. The ray appears when this one completes at 1
    // s, stays for the 2 s interval, and at 3 s the callback hides it and releases the trigger for
    // the next round.
    loop.Join(TweenLocalPosition(trigger, demo.slightlyPressedTrigger->LocalPosition(), 1s).OnComplete([&line] {
        line.GetNode().SetActive(true);
    }));
    loop.AppendInterval(2s);
    loop.AppendCallback([&line, demo] {
        line.GetNode().SetActive(false);
        Demo::ReleaseTrigger(demo, true);
    });
    loop.OnKill([this, &line] {
        line.GetNode().SetActive(false);
        Demo::RunAndClear(_endHighlight);
    });
    _seq = loop;
    line.GetNode().SetActive(true);
    // The ray starts at the cursor, which hangs on the controller, so the controller has to be in
    // its pose by now.
    Objects::SetPositions(line, cursor, target);
}

void SelectBodyPartTutorialTask::EndTask(bool next) {
    _seq.Kill();
    // Repeats some of what TorsoSelectionClicked has done, because the step can also be ended at
    // an earlier stage, with either region coloured, the head showing or the key back unlocked.
    if (Running()) {
        UnselectLocation(*_setup.headLocation);
        UnselectLocation(*_setup.torsoLocation);
        SetBackButton(false);
        if (const auto& back = TutorialManager()->BackSelectionButton()) back->SetActive(false);
        _setup.headBones->SetActive(false);
        Objects::ControllerRight().SetLocalPosition({});
    }
    _partsDisposable.Clear();
    TutorialTask::EndTask(next);
}

} // namespace Tutorial::TutorialTasks
