/*
 * Runs two steps with the bone: first it is reached, held and let go, then pulled from afar, sent
 * home and left away from its place. Callbacks print the next text and subscribe to the next event
 * until EndTask(true). Beside them a looping demonstration runs in _seq, and killing that loop
 * also puts out the glow. Both steps work on the same bone and demonstration objects of
 * TutorialObjectsContainer.
 */
#include "tutorials/tutorial/steps/grab_steps.h"

#include "engine/physics/collider.h"
#include "engine/reactive/frame_streams.h"
#include "engine/reactive/zip.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/node_tweens.h"
#include "tutorials/tutorial/steps/demo.h"
#include "tutorials/tutorial/tutorial_interactive_anatomy_item.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_input/elements/button.h"
#include "vr_shell/mapping/desk_keys.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Tutorial::TutorialTasks {
namespace {

using Objects = TutorialObjectsContainer;

const Vec3 PointingPose{0, 0, -115};
constexpr Seconds StillAway = 1s;

// Gaze and touch go on whatever the arguments are; the steps differ in how the bone may be taken.
// Grab starts with (false, true), accio with (true, false).
void SetBoneInteractions(bool accio, bool grab) {
    TutorialInteractiveAnatomyItem& bone = Objects::BoneItem();
    bone.SetAccioEnabled(accio);
    bone.SetGrabEnabled(grab);
    bone.SetGazeEnabled(true);
    bone.SetTouchEnabled(true);
}

} // namespace

// The grab step.

void GrabTutorialTask::StartTask() {
    TutorialTask::StartTask();
    TutorialInteractiveAnatomyItem& bone = Objects::BoneItem();
    Objects::SystemSceneObject(Database::SystemType::Skeletal).SetActive(true);
    if (bone.Collider()) bone.Collider()->SetEnabled(true);
    bone.SelectItem();
    SetBoneInteractions(false, true);
    // A pointer that already rests on the bone does not count: it must come to it.
    if (IsHeadset(ControllersType()))
        _gazeDisposable = bone.OnTouchOnAsObservable().Subscribe([this] { BoneGazed(); });
    else
        _gazeDisposable = bone.OnGazeOnFirstAsObservable().Subscribe([this] { BoneGazed(); });
    PrintText(0);
    AnimateController();
}

void GrabTutorialTask::BoneGazed() {
    _gazeDisposable.Clear();
    TutorialInteractiveAnatomyItem& bone = Objects::BoneItem();
    if (bone.GazeCount() > 0) bone.OnGazeOff();
    if (bone.TouchCount() > 0) bone.OnTouchOff();
    PrintText(1);
    _grabDisposable = bone.OnHoldStartedAsObservable().Subscribe([this] { BoneSelected(); });
}

void GrabTutorialTask::BoneSelected() {
    _grabDisposable.Clear();
    TutorialInteractiveAnatomyItem& bone = Objects::BoneItem();
    bone.UnSelectItem();
    PrintText(2);
    _returnDisposable = bone.OnReturnAsObservable().Subscribe([this] { EndTask(true); });
}

void GrabTutorialTask::AnimateController() {
    const AnimationControllerContainer& demo = Objects::ControllerContainerRight();
    Node& controller = Demo::ShowOnly(true, PointingPose);
    Demo::Glow(demo.TriggerMesh(), _endHighlight);
    const TutorialOriginalValues& original = Objects::Original();
    controller.SetPosition(original.rightControllerPosition);
    Objects::Cursor().SetPosition(original.cursor);
    Node& plane = Objects::Plane();
    // d leads from the plane to the cursor. With the cursor at x = 3 and the plane at x = 1, d is
    // 2: the controller first goes 2 back, then the controller and the plane travel 2 forward
    // together.
    const Vec3 d = Objects::Cursor().Position() - plane.Position();
    const Sequence loop = Demo::Loop(*this);
    // One round takes 4.5 s: reach until 2, pull the trigger until 2.5, carry the plane along
    // until 4.5, then let go. The inserts have absolute times, so a changed duration means moving
    // the later starts too.
    loop.Insert(0s, TweenPosition(controller, original.rightControllerPosition - d, 2s));
    loop.Insert(2s, Demo::PressTrigger(demo, *demo.completelyPressedTrigger, 0.5s).OnComplete([&plane] {
        plane.SetActive(true);
    }));
    loop.Insert(2.5s, TweenPosition(plane, original.plane + d, 2s));
    loop.Insert(2.5s, TweenPosition(controller, original.rightControllerPosition, 2s).OnComplete([&plane] {
        plane.SetActive(false);
    }));
    loop.InsertCallback(4.5s, [demo] { Demo::ReleaseTrigger(demo, true); });
    loop.OnKill([this] { Demo::RunAndClear(_endHighlight); });
    _seq = loop;
}

void GrabTutorialTask::EndTask(bool next) {
    // Killing the loop runs its OnKill, which puts the glow out, so no other line here has to.
    _seq.Kill();
    _returnDisposable.Clear();
    _gazeDisposable.Clear();
    if (Running()) Objects::BoneItem().UnSelectItem();
    _grabDisposable.Clear();
    TutorialTask::EndTask(next);
}

// The accio step.

void AccioTutorialTask::StartTask() {
    TutorialTask::StartTask();
    Objects::BoneItem().SelectItem();
    SetBoneInteractions(true, false);
    _gazeDisposable = Objects::BoneItem().OnGazeOnAsObservable().Subscribe([this] { BoneGazed(); });
    PrintText(0);
    AnimateController();
}

void AccioTutorialTask::BoneGazed() {
    _gazeDisposable.Clear();
    PrintText(1);
    AnimateAccio();
    // Grab was off since StartTask, so that the look comes before the hold.
    Objects::BoneItem().SetGrabEnabled(true);
    _grabDisposable = Objects::BoneItem().OnHoldStartedAsObservable().Subscribe([this] { BoneSelected(); });
}

void AccioTutorialTask::BoneSelected() {
    TutorialInteractiveAnatomyItem& bone = Objects::BoneItem();
    bone.UnSelectItem();
    _grabDisposable.Clear();
    // The loop's callbacks switch the line and the plane on, so it has to stop before
    // SetAllInactive.
    StopDemo();
    bone.SetGrabEnabled(true);
    SetAllInactive();
    PrintText(2);
    _returnDisposable = bone.OnReturnAsObservable().First().Subscribe([this] { BoneReturned(); });
    // At a desk a bone that has come close is hard to carry back; Y sends it home, as it does everything elsewhere.
    if (!IsHeadset(ControllersType()))
        Key(Presenters::DeskKeys::ReturnAll.code)
            .OnClick()
            .First()
            .Subscribe([] {
                if (!Objects::BoneItem().Returned()) Objects::BoneItem().OnReturn(0.5s);
            })
            .AddTo(Disposable());
}

void AccioTutorialTask::BoneReturned() {
    PrintText(3);
    _grabDisposable.Clear();
    TutorialInteractiveAnatomyItem& bone = Objects::BoneItem();
    bone.SetGrabEnabled(true);
    bone.SetAccioEnabled(true);
    // Each hold that ends with the bone away starts a wait of its own; the first that finds the bone still away at
    // its end ends the step. A hold that has not been let go is no pair yet.
    Zip(bone.OnHoldStartedAsObservable(), bone.OnHoldCompletedAsObservable(), [](Unit, Unit) { return Unit{}; })
        .Where([&bone] { return !bone.Returned(); })
        .Subscribe([this, &bone] {
            // A bone let go at 0 s and home by 0.6 s leaves this timer without effect; one that is
            // still away at 1 s ends the step.
            Timer(StillAway)
                .Subscribe([this, &bone] {
                    if (!bone.Returned()) EndTask(true);
                })
                .AddTo(Disposable());
        })
        .AddTo(Disposable());
}

void AccioTutorialTask::AnimateController() {
    const AnimationControllerContainer& demo = Objects::ControllerContainerRight();
    Demo::ShowOnly(true, PointingPose);
    Demo::Glow(demo.TriggerMesh(), _endHighlight);
    LineRenderer& line = Objects::Raycast();
    Objects::SetPositions(line, Objects::Cursor(), Objects::BoneItem().GetNode());
    const Sequence loop = Demo::Loop(*this);
    // One round takes 2.5 s: half a second of pulling to the slight pose, then the line shows for
    // 2 s.
    loop.Append(Demo::PressTrigger(demo, *demo.slightlyPressedTrigger, 0.5s).OnComplete([&line] {
        line.GetNode().SetActive(true);
    }));
    loop.AppendInterval(2s);
    loop.AppendCallback([&line, demo] {
        line.GetNode().SetActive(false);
        Demo::ReleaseTrigger(demo, true);
    });
    loop.OnKill([this] {
        Demo::RunAndClear(_endHighlight);
        SetAllInactive();
    });
    _seq = loop;
}

void AccioTutorialTask::AnimateAccio() {
    // The old loop has to go first: its OnKill puts the glow out and calls SetAllInactive, which
    // would undo what the lines below set up.
    _seq.Kill();
    const AnimationControllerContainer& demo = Objects::ControllerContainerRight();
    Demo::ShowOnly(true, PointingPose);
    LineRenderer& line = Objects::Raycast();
    line.GetNode().SetActive(true);
    Objects::SetPositions(line, Objects::Cursor(), Objects::BoneItem().GetNode());
    Demo::Glow(demo.TriggerMesh(), _endHighlight);
    Node& plane = Objects::Plane();
    const Sequence loop = Demo::Loop(*this);
    const Vec3 home = Objects::Original().plane;
    // A round is 0.5 s of pulling and 0.8 s of waiting, as long as the plane's flight that starts
    // in this callback; keep the two 0.8 s values equal. The flight is a tween of its own and not
    // part of the loop, which is why it asks for _seq when it arrives.
    loop.Append(Demo::PressTrigger(demo, *demo.completelyPressedTrigger, 0.5s).OnComplete([this, &line, &plane, home] {
        line.GetNode().SetActive(false);
        plane.SetActive(true);
        // It comes to the hand; only a demonstration that still runs puts it back when it arrives.
        TweenPosition(plane, Objects::Cursor().Position(), 0.8s).Link(*this).OnComplete([this, &line, &plane, home] {
            if (!_seq.IsActive()) return;
            plane.SetPosition(home).SetActive(false);
            line.GetNode().SetActive(true);
        });
    }));
    loop.AppendInterval(0.8s);
    loop.AppendCallback([demo] { Demo::ReleaseTrigger(demo, true); });
    loop.OnKill([this, &plane, home] {
        Demo::RunAndClear(_endHighlight);
        plane.SetPosition(home);
    });
    _seq = loop;
}

void AccioTutorialTask::StopDemo() {
    // _seq is emptied before the kill, so a flight that arrives later finds no active loop and
    // does not switch the line on again.
    std::exchange(_seq, {}).Kill();
}

void AccioTutorialTask::EndTask(bool next) {
    StopDemo();
    _returnDisposable.Clear();
    _gazeDisposable.Clear();
    _grabDisposable.Clear();
    // The bone and the line are shared with other steps, so a step that is not running leaves them
    // as they are.
    if (Running()) {
        Objects::BoneItem().UnSelectItem();
        Objects::Raycast().GetNode().SetActive(false);
    }
    TutorialTask::EndTask(next);
}

} // namespace Tutorial::TutorialTasks
