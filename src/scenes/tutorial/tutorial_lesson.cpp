#include "scenes/tutorial/tutorial_lesson.h"

#include "engine/animation/sequence_player.h"
#include "engine/physics/collider.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/settings/interaction_settings.h"
#include "scenes/kit/kit.h"
#include "tutorials/tasks/task_kinds.h"
#include "tutorials/tutorial/steps/tutorial_task.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_rooms/scene_utilities/random_movement.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Scenes {
namespace {

using Tutorial::TaskSystem::AnimationSequenceTask;
using Tutorial::TaskSystem::ClickableTask;
using Tutorial::TaskSystem::OrderedSequenceTask;
using Tutorial::TaskSystem::TaskController;
using namespace Tutorial::TaskSystem::TutorialTasks;
using Type = SupportedTutorialControllers;
/// The engine has tasks of its own, which are coroutines.
using Task = Tutorial::TaskSystem::Task;

constexpr Color Bone = Color::Hex(0xe8dcc0);
/// Before the user, a little below the eyes, where the body's chest would be.
constexpr Vec3 ForearmPosition{-0.05f, 1.25f, 1.1f};
constexpr Seconds TurnTime = 3s, TurnBackTime = 1.5s;
/// Palm down to palm up is 150 degrees; most of the way is enough.
constexpr float TurnedBack = 90;

Ref<Views::UI::InteractiveUIElement> AddBone(Node& parent, std::string name, float length, float radius, Vec3 at) {
    Node& node =
        parent.AddChild(std::move(name)).SetLocalPosition(at).SetLocalEulerAngles({0, 0, 90}).SetLayer(Layer::Ui);
    node.Add<MeshRenderer>(Primitives::Capsule(radius, length, 16), Material::Lit(Bone));
    node.Add<BoxCollider>({.size = {2 * radius + 0.01f, length, 2 * radius + 0.01f}});
    auto& bone = node.Add<Views::UI::InteractiveUIElement>();
    bone.SetSynced(false);
    return bone;
}

/// Its rows name each task and show its state, as it changes; the key below begins the lesson.
Ref<Views::UI::InteractiveMenuButton> AddLessonMonitor(Node& lesson,
                                                       const std::vector<std::pair<const char*, Ref<Task>>>& tasks) {
    Node& stand = lesson.AddChild("Lesson monitor").SetLocalPosition({-0.85f, 1.78f, 1.55f}).SetLayer(Layer::Ui);
    stand.LookAt(2.f * stand.Position() - lesson.Parent()->TransformPoint({0, 1.6f, 0}));
    Node& plate =
        Kit::Panel(stand, "Plate", {.size = {440, 0}, .title = "Tutorial_LessonTitle", .metresPerUnit = 0.0012f});
    auto& begin = Kit::MenuButton(plate, "Begin lesson",
                                  {.icon = "play_arrow", .caption = "Tutorial_LessonBegin", .size = {0, 56}});
    for (const auto& [caption, task] : tasks) {
        Node& row = Kit::Row(plate, std::string("Task ") + caption);
        Kit::Caption(row, "Name", caption, {.flex = 1});
        Ui::Text& state = Kit::Caption(row, "State", Kit::Literal(""), {.color = Theme::Accent, .size = {150, 0}});
        task->CurrentStateProperty()
            .Subscribe([&state](Task::State value) {
                state.SetText(Localization::Translate(fmt::format("Tutorial_State{}", Task::NameOf(value))));
            })
            .AddTo(state.Disposable());
    }
    return begin;
}

/// Clicked at a desk, or there pulled with a gamepad's right trigger; pulled with the right hand's trigger in a
/// headset.
UseButtonTask::Inputs TurnInputs() {
    return {.useButtonEvent = {{.controllers = {Type::Mouse},
                                .inputElement = ControllerInputElements::LeftMouseButton,
                                .controllerInputEvent = ControllerInputEvents::OnClick},
                               {.controllers = {Type::Mouse},
                                .inputElement = ControllerInputElements::RightTrigger,
                                .controllerInputEvent = ControllerInputEvents::OnClick},
                               {.controllers = {Type::ViveController, Type::WmrController, Type::OculusControllerLeft,
                                                Type::OculusQuestLeft},
                                .inputElement = ControllerInputElements::Trigger,
                                .controllerInputEvent = ControllerInputEvents::OnClick}},
            .handness = ControllerHandedness::Right};
}

} // namespace

void AddForearmLesson(Node& area, Tutorial::TutorialManager& manager, Views::UI::InteractiveMenuButton& startKey,
                      Ref<Node> lastStep) {
    // The controller begins the lesson on its first frame, which comes when the key first shows its node.
    Node& lesson = area.AddChild("Forearm lesson").SetActive(false);
    Node& forearm = lesson.AddChild("Forearm").SetLocalPosition(ForearmPosition);
    const auto ulna = AddBone(forearm, "Ulna", 0.26f, 0.014f, {0, -0.02f, 0});
    Node& turning = forearm.AddChild("Turning");
    const auto radius = AddBone(turning, "Radius", 0.25f, 0.016f, {0, 0.02f, 0});
    turning.AddChild("Hand")
        .SetLocalPosition({-0.17f, 0.02f, 0})
        .Add<MeshRenderer>(Primitives::RoundedBox({0.08f, 0.02f, 0.09f}, 0.008f), Material::Lit(Color::Hex(0xd9a88c)));
    // From the palm up to the palm down: the radius crosses over the ulna.
    auto& player = forearm.Add<SequencePlayer>(
        {.duration = TurnTime,
         .wrapMode = SequencePlayer::WrapMode::Hold,
         .tracks = {[&turning](Seconds time) { turning.SetLocalEulerAngles({150 * (time / TurnTime), 0, 0}); }}});

    Node& mark = lesson.AddChild("Lesson mark").SetLocalPosition({-1.2f, 1.6f, 0.9f});
    auto& target = mark.Add<BoxCollider>({.size = {0.7f, 0.8f, 0.7f}});
    target.SetTrigger(true);
    // It hovers over the floor, so that it is seen from across the area.
    Node& ring = mark.AddChild("Hover").SetLocalPosition({0, -1.595f, 0}).AddChild("Ring");
    ring.Add<MeshRenderer>(Primitives::Ring(0.22f, 0.3f, 48), Material::Unlit(Theme::Accent));
    ring.Add<RandomMovement>();

    Node& tasks = lesson.AddChild("Tasks");
    const auto line = [](int order) { return TutorialSubTask::Setup{.taskName = "lesson", .order = order}; };
    auto& clickRadius = tasks.AddChild("Radius").Add<ClickInteractiveElement>(
        line(0),
        ClickInteractiveElement::Element{.interactiveElement = radius, .turnOffInteractiveElementOnInitialize = false});
    auto& clickUlna = tasks.AddChild("Ulna").Add<ClickInteractiveElement>(
        line(1),
        ClickInteractiveElement::Element{.interactiveElement = ulna, .turnOffInteractiveElementOnInitialize = false});
    auto& turn = tasks.AddChild("Turn").Add<AnimationSequenceTask>(player);
    auto setup = line(2);
    setup.animation = turn;
    auto& watch = tasks.AddChild("Watch").Add<TutorialSubTask>(setup);
    // The part ends with its timeline. This and the turn back below are kept by the key, not by their parts, which let
    // go of theirs at their ends, since the lesson may be taken again.
    turn.OnPostComplete()
        .Subscribe([&watch] {
            if (watch.CurrentState() == Task::State::InProgress) watch.MoveNext(Task::Transition::Complete);
        })
        .AddTo(startKey.Disposable());
    // The user turns it back: the forearm may be moved only meanwhile, and the part ends once it has turned.
    auto& letTurn = tasks.AddChild("Let turn")
                        .Add<SetInteractionSettingTask>(TutorialSubTask::Setup{},
                                                        InteractionSettingsEnum::MoveContainerEnabled, true);
    Node& turnBackNode = tasks.AddChild("Turn back");
    auto& turnBack = turnBackNode.Add<UseButtonTask>(line(4), TurnInputs());
    turnBackNode.Add<CheckBodyRotation>({.body = turning, .upDown = true, .degrees = TurnedBack});
    turnBack.ButtonUsed()
        .Subscribe([&turning, &player] {
            if (!OsmiraSettings::InteractionSettings::Instance().MoveContainerEnabled()) return;
            // The timeline holds its last pose until it is stopped, which leaves the pose and rewinds it for the
            // next run.
            player.Stop();
            TweenLocalRotation(turning, Quat(1, 0, 0, 0), TurnBackTime).SetEase(Ease::InOutSine);
        })
        .AddTo(startKey.Disposable());
    auto& holdStill = tasks.AddChild("Hold still")
                          .Add<SetInteractionSettingTask>(TutorialSubTask::Setup{},
                                                          InteractionSettingsEnum::MoveContainerEnabled, false);
    auto& go = tasks.AddChild("Go").Add<TeleportTutorial>(line(3), target);

    // The key of the monitor begins it, and the forearm then stands alone where the tutorial's body stood.
    Node& beginNode = tasks.AddChild("Begin");
    auto& alone = tasks.AddChild("Alone").Add<SelectBodyPartTask>(
        TutorialSubTask::Setup{},
        SelectBodyPartTask::Part{.locationBones = forearm, .location = Database::LocationType::HandRight});
    std::vector<std::pair<const char*, Ref<Task>>> rows{{"Tutorial_LessonRadius", clickRadius},
                                                        {"Tutorial_LessonUlna", clickUlna},
                                                        {"Tutorial_LessonTurn", watch},
                                                        {"Tutorial_LessonTurnBack", turnBack},
                                                        {"Tutorial_LessonGo", go}};
    const auto beginKey = AddLessonMonitor(lesson, rows);
    auto& begin = beginNode.Add<ClickableTask>(beginKey);

    auto& main = lesson.Add<TutorialNewTask>(
        OrderedSequenceTask<Ref<Task>>::Setup{
            .elements = {begin, alone, clickRadius, clickUlna, watch, letTurn, turnBack, holdStill, go}},
        TutorialNewTask::Lesson{.tutorialManager = manager, .model = forearm});
    lesson.AddChild("Controller").Add<TaskController>(main);

    // The key shows on the tutorial's last page, and again runs a lesson that is over.
    Watch(manager, [step = lastStep] {
        return step && step->IsActiveInHierarchy();
    }).Subscribe([&startKey](bool shown) {
          startKey.SetActive(shown);
      }).AddTo(startKey.Disposable());
    startKey.OnClickAsObservable()
        .Subscribe([&lesson, &main, started = std::make_shared<bool>(false)] {
            lesson.SetActive(true);
            if (!std::exchange(*started, true)) return;
            if (main.CurrentState() == Task::State::Completed) main.MoveNext(Task::Transition::Reset);
            if (main.CurrentState() == Task::State::Uninitialized) main.MoveNext(Task::Transition::Initialize);
        })
        .AddTo(startKey.Disposable());
    // Back on the last page, its line again.
    main.OnPostComplete()
        .Subscribe([&manager, step = lastStep] {
            if (step && step->IsActiveInHierarchy()) manager.PrintText("finish", 0);
        })
        .AddTo(startKey.Disposable());
}

} // namespace Scenes
