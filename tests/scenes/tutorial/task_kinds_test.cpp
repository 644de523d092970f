/*
 * Runs single tutorial tasks apart from the tutorial's own sequence: each is added to a new node,
 * begun by RunTask, and then followed through CurrentState() while input, turns of a body or plain
 * time go by. The input tests first check how a UseButtonEvent record turns into streams for a
 * controller, then how a UseButtonTask built on such records completes. The setting and region
 * tasks need no input; they act when begun and complete after a short wait.
 */
#include "anatomy/model/reactive_ui_model.h"
#include "engine/devices/input.h"
#include "foundation/settings/interaction_settings.h"
#include "tutorial_fixture.h"
#include "tutorials/tasks/task_kinds.h"
#include "tutorials/tutorial/tutorial_animation_container.h"
#include "vr_input/player/input_handler.h"
#include "vr_shell/player/osmira_player_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using namespace Tutorial::TaskSystem::TutorialTasks;
using Task = Tutorial::TaskSystem::Task;
using State = Task::State;
using Transition = Task::Transition;
using Type = SupportedTutorialControllers;
using Elements = ControllerInputElements;
using Events = ControllerInputEvents;
using Testing::Recorder;
using Testing::TutorialTest;

// Initialize has to come before Begin. No frame runs in here, so what a test reads straight after
// it is what the task did on the spot.
void RunTask(Task& task) {
    task.MoveNext(Transition::Initialize);
    task.MoveNext(Transition::Begin);
}

// The event is left at the record's default, which the cases below rely on being a click; a test
// of another event names it itself.
UseButtonEvent Click(Elements element = Elements::LeftMouseButton, std::vector<Type> controllers = {Type::Mouse}) {
    return {.controllers = std::move(controllers), .inputElement = element};
}

TEST_F(TutorialTest, AnInputRecordGivesAStreamForEachListingOfTheKindAndNoneForAControlThatIsNotThere) {
    const auto mouse = Manager().AnyHand();
    // Folds the optional result into one number: -1 for no value at all, 0 for a value without
    // streams, otherwise the count of streams. Listing the mouse, the Vive controller and the
    // mouse again gives 2 when asked for the mouse, as a duplicate is not dropped.
    const auto streams = [&](UseButtonEvent record) -> int {
        const auto found = record.ObservableEvent(mouse, Type::Mouse);
        return found ? int(found->size()) : -1;
    };
    const std::pair<UseButtonEvent, int> cases[] = {
        {Click(), 1},
        {Click(Elements::MiddleMouseButton, {Type::Mouse, Type::ViveController, Type::Mouse}), 2},
        {Click(Elements::LeftMouseButton, {Type::ViveController}), 0},
        // The keys that walk are an axis, which has no clicks but starts and ends moves.
        {Click(Elements::KeyboardMove), 0},
        {{.controllers = {Type::Mouse},
          .inputElement = Elements::KeyboardMove,
          .controllerInputEvent = Events::OnSwipe},
         1},
        // Controls of no kind, and a control that the mouse lacks, give nothing, without a word.
        {Click(Elements::Circle), -1},
        {Click(Elements::Trigger), -1},
    };
    for (const auto& [record, expected] : cases)
        EXPECT_EQ(streams(record), expected) << int(record.inputElement) << " " << int(record.controllerInputEvent);
    // A missing controller is allowed and gives no value.
    EXPECT_FALSE(Click().ObservableEvent(nullptr, Type::Mouse));

    // These controls belong to a particular kind of controller. Asking the mouse for one gives no
    // value, as with Circle and Trigger above, but also logs an error, which has to be announced
    // before the call that causes it.
    Testing::ExpectError("Controller: MouseController is not DualShockController");
    EXPECT_EQ(streams(Click(Elements::LeftStick)), -1);
    Testing::ExpectError("Controller: MouseController is not MoveController");
    EXPECT_EQ(streams(Click(Elements::Start)), -1);
}

TEST_F(TutorialTest, AUseOfTheInputCompletesTheTaskOrWithAGateReportsItAndWaitsForTheBodyToTurn) {
    Input& input = Service<Input>();
    // Over the floor, where a click presses no key.
    input.MoveMouse({5, 5});
    // Press and release lie two frames apart so that the frames between them see the button down;
    // the 700 ms after them let the task take in the click before its state is read.
    const auto clickMouse = [&] {
        input.Press(KeyCode::MouseLeft);
        RunFrames(2);
        input.Release(KeyCode::MouseLeft);
        RunFor(700ms);
    };
    auto& plain =
        NewNode("Plain").Add<UseButtonTask>(UseButtonTask::Setup{}, UseButtonTask::Inputs{.useButtonEvent = {Click()}});
    RunTask(plain);
    clickMouse();
    EXPECT_EQ(plain.CurrentState(), State::Completed);
    // A completed task switches its own node off.
    EXPECT_FALSE(plain.GetNode().IsActiveSelf());

    Node& body = NewNode("Body");
    Node& gated = NewNode("Gated");
    auto& task = gated.Add<UseButtonTask>(UseButtonTask::Setup{}, UseButtonTask::Inputs{.useButtonEvent = {Click()}});
    gated.Add<CheckBodyRotation>({.body = body, .degrees = 45});
    // The recorder is attached before the task begins, so that the count of 1 further down covers
    // the whole run.
    Recorder used(task.ButtonUsed());
    RunTask(task);
    body.SetLocalEulerAngles({0, 60, 0}); // Before the input, a turn does not count.
    RunFrames(2);
    EXPECT_EQ(task.CurrentState(), State::InProgress);
    // The click with the gate in place is reported through ButtonUsed() but does not complete the
    // task; from here on the gate waits for the turn.
    clickMouse();
    EXPECT_EQ(used.values.size(), 1u);
    EXPECT_EQ(task.CurrentState(), State::InProgress);
    // Tipping over is not turning about the vertical.
    body.SetLocalEulerAngles({70, 60, 0});
    RunFrames(2);
    EXPECT_EQ(task.CurrentState(), State::InProgress);
    // The turn counts from the heading at the time of the click, which was 60 degrees: 110 - 60 =
    // 50, past the 45 asked for. Counted from 0, the heading of 60 would have been enough at the
    // click already.
    body.SetLocalEulerAngles({70, 110, 0});
    RunFrames(2);
    EXPECT_EQ(task.CurrentState(), State::Completed);

    Testing::ExpectError("needs a UseButtonTask on its node");
    // The gate works on the UseButtonTask of its own node, and without one it logs an error.
    NewNode("Alone").Add<CheckBodyRotation>({.body = body});
    RunFrames(1);
}

TEST_F(TutorialTest, AtADeskAGamepadsControlIsTheGamepadsOnceOneIsPluggedIn) {
    Input& input = Service<Input>();
    const auto pull = [&] {
        input.SetGamepadAxis(GamepadAxis::RightTrigger, 1);
        RunFrames(2);
        input.SetGamepadAxis(GamepadAxis::RightTrigger, 0);
        RunFor(700ms);
    };
    const UseButtonTask::Inputs inputs{.useButtonEvent = {Click(Elements::RightTrigger)}};
    // Without one the control is no one's, which is no fault.
    auto& before = NewNode("Before").Add<UseButtonTask>(UseButtonTask::Setup{}, inputs);
    RunTask(before);
    pull();
    EXPECT_EQ(before.CurrentState(), State::InProgress);

    input.SetGamepadConnected(true);
    RunFrames(2);
    const auto pad = Manager().Player()->InputHandler()->GetController({SupportedControllers::XboxController});
    // The checks below pass the pad on as a controller, so the test stops here if the player has
    // none.
    ASSERT_TRUE(pad);
    const auto streams = [&](Elements element, Events event) -> int {
        // The record lists the mouse and the mouse is asked for, though the controller passed in
        // is the gamepad: at a desk the gamepad's controls go under the mouse's kind.
        const auto found =
            UseButtonEvent{.controllers = {Type::Mouse}, .inputElement = element, .controllerInputEvent = event}
                .ObservableEvent(pad, Type::Mouse);
        return found ? int(found->size()) : -1;
    };
    EXPECT_EQ(streams(Elements::LeftStick, Events::OnMoveStarted), 1);
    EXPECT_EQ(streams(Elements::LeftShoulder, Events::OnClick), 1);
    EXPECT_EQ(streams(Elements::Options, Events::OnButtonDown), 1);
    // It has no cross of keys.
    EXPECT_EQ(streams(Elements::DPadUp, Events::OnClick), -1);

    // A new task is begun with the gamepad in place. Whether the first one, begun without it,
    // would now react is not checked here.
    auto& after = NewNode("After").Add<UseButtonTask>(UseButtonTask::Setup{}, inputs);
    RunTask(after);
    pull();
    EXPECT_EQ(after.CurrentState(), State::Completed);
}

TEST_F(TutorialTest, TheSettingAndRegionTasksActAtOnceAndCompleteAMomentLater) {
    auto& settings = OsmiraSettings::InteractionSettings::Instance();
    // Switched off first, so that the value read after RunTask can only come from the task.
    settings.SetUndoRedoEnabled(false);
    auto& setting = NewNode("Setting").Add<SetInteractionSettingTask>(TutorialSubTask::Setup{},
                                                                      InteractionSettingsEnum::UndoRedoEnabled, true);
    RunTask(setting);
    EXPECT_TRUE(settings.UndoRedoEnabled());
    EXPECT_EQ(setting.CurrentState(), State::InProgress);
    RunFor(250ms);
    EXPECT_EQ(setting.CurrentState(), State::Completed);

    using Objects = Tutorial::TutorialObjectsContainer;
    Node& bones = NewNode("Head bones");
    auto& back = NewNode("Back").Add<SelectBodyPartTask>(
        TutorialSubTask::Setup{}, SelectBodyPartTask::Part{.unselectBodyPart = true, .locationBones = bones});
    // Going back from a region hides its bones and shows the choice of body parts, while the whole
    // skeleton stays hidden. All of this is done before any frame has run; only the completion
    // takes time.
    RunTask(back);
    EXPECT_FALSE(bones.IsActiveSelf());
    EXPECT_TRUE(Objects::BodyPartSelection().IsActiveSelf());
    EXPECT_FALSE(Objects::SystemSceneObject(Database::SystemType::Skeletal).IsActiveSelf());
    EXPECT_EQ(back.CurrentState(), State::InProgress);
    RunFor(250ms);
    EXPECT_EQ(back.CurrentState(), State::Completed);
}

// Beside the main menu, whose hiding a lesson there may switch either way.
class MenuSettingTest : public Testing::AnatomyTest {
protected:
    // The test dereferences the result of FindUiModel() unchecked, so the main scene has to be
    // loaded before its body runs.
    MenuSettingTest() { LoadMainScene(); }
};

TEST_F(MenuSettingTest, TheHideSettingIsSwitchedToTheTasksValue) {
    auto& hiding = VR::Models::FindUiModel()->HideEnabled();
    // Three values make sure of a change in both directions, whatever the setting was at the
    // start: true to false on the second pass and false to true on the third.
    for (const bool value : {true, false, true}) {
        auto& task = NewNode("Hiding").Add<SetInteractionSettingTask>(TutorialSubTask::Setup{},
                                                                      InteractionSettingsEnum::HideEnabled, value);
        RunTask(task);
        EXPECT_EQ(hiding.Value(), value);
        RunFor(250ms);
        EXPECT_EQ(task.CurrentState(), State::Completed);
    }
}

} // namespace
