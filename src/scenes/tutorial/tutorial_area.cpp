/*
 * Builds the tutorial's place in the scene and wires it together: floor, body, monitor, hand menu,
 * demo props and the chain of steps. Each helper adds its nodes and hands back references, which
 * AddTutorialArea passes on to the animation container, the steps and the manager. The order in
 * AddTutorialArea follows from that: the body and the props come before the steps, the first step
 * before the manager, and the manager before the forearm lesson. Nodes beneath the area use its
 * local frame in metres; the hand menu and the end point hang from the scene instead.
 */
#include "scenes/tutorial/tutorial_area.h"

#include "engine/physics/collider.h"
#include "engine/render/geometry_renderer.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene.h"
#include "scenes/environments/scenery.h"
#include "scenes/hand_menu/menu_grid.h"
#include "scenes/hand_menu/system_entries.h"
#include "scenes/kit/kit.h"
#include "scenes/start_menu/brand.h"
#include "scenes/tutorial/tutorial_body.h"
#include "scenes/tutorial/tutorial_demo_controllers.h"
#include "scenes/tutorial/tutorial_lesson.h"
#include "tutorials/tutorial/steps/closing_steps.h"
#include "tutorials/tutorial/steps/grab_steps.h"
#include "tutorials/tutorial/steps/hiding_steps.h"
#include "tutorials/tutorial/steps/menu_steps.h"
#include "tutorials/tutorial/steps/system_steps.h"
#include "tutorials/tutorial/tutorial_animation_container.h"
#include "tutorials/tutorial/tutorial_interactive_anatomy_item.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_input/settings/input_settings.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"
#include "vr_ui/menus/search/highlight_controller.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace Engine;
using namespace std::chrono_literals;

namespace Scenes {
namespace {

using Database::SystemType;
using Tutorial::TutorialManager;
using Tutorial::TaskSystem::TutorialTasks::OtherSceneObject;
using Tutorial::TaskSystem::TutorialTasks::TutorialItems;
namespace Steps = Tutorial::TutorialTasks;

/// Behind the user at the start menu, within the walls of every environment.
constexpr Vec3 AreaPosition{0, 0, 3.2f};
constexpr float FloorRadius = 2.2f;
/// The monitor reads well from where the user stands, to the right of the body.
constexpr Vec3 MonitorPosition{0.62f, 1.5f, 1.35f}, EyePosition{0, 1.6f, 0};
// Half as large again as Theme::MetresPerUnit, because the monitor stands about 1.49 m from
// EyePosition and the theme's scale suits about one metre. Text of 27 units comes out some 40 mm
// high.
constexpr float MonitorMetresPerUnit = 0.0015f;
// The zero height lets the plate fit its content, so AddMonitor has to give the frame a height of
// its own.
const Vec2 MonitorSize{600, 0};
constexpr Color FrameColor = Color::Hex(0x2adaa7);

// Looks at the eye's mirror image through the node, which turns +z away from the user and the
// readable -z towards them. For the monitor at world (0.62, 1.5, 4.55) and the eye at (0, 1.6,
// 3.2), the point looked at is (1.24, 1.4, 5.9). The node needs its parent and its final position
// first, since both are read here.
Node& FaceUser(Node& node) {
    // A panel reads from its -z.
    return node.LookAt(2.f * node.Position() - (node.Parent()->TransformPoint(EyePosition)));
}

// The visible disc is smaller than the walkable radius and shifted forward: 1.6 m about z = 0.6,
// so it reaches from z = -1 to z = 2.2, where the 2.2 m radius about the area's origin ends too.
// The heights of 2 mm and 4 mm keep disc and rim from flickering against the ground and each
// other.
void AddFloor(Node& area) {
    Node& floor = area.AddChild("Floor");
    AddWalkableFloor(floor, FloorRadius);
    floor.AddChild("Disc")
        .SetLocalPosition({0, 0.002f, 0.6f})
        .Add<MeshRenderer>(Primitives::Ring(0, FloorRadius - 0.6f, 64), Material::Lit(Color::Hex(0x2b3442)));
    floor.AddChild("Rim")
        .SetLocalPosition({0, 0.004f, 0.6f})
        .Add<MeshRenderer>(Primitives::Ring(FloorRadius - 0.64f, FloorRadius - 0.6f, 64),
                           Material::Unlit(Theme::Accent));
}

/// A rim of three parts about the plate, one material each; the last gives the colour that the flashes return to.
GeometryRenderer& AddFrame(Node& monitor, Vec2 size) {
    // All bars go into one mesh, in metres and in the monitor's own frame rather than in the
    // plate's units. For a plate of 0.9 by 0.6 m, the top bar is 0.924 m wide and centred at y =
    // 0.306; the extra 2 * t covers the corners, so the side bars need just the plate's height.
    MeshData rim;
    const float w = size.x, h = size.y, t = 0.012f;
    const auto bar = [&rim](Vec3 at, Vec3 extent) {
        rim.Append(Primitives::Box(extent)->Data(), glm::translate(Mat4(1), at));
    };
    bar({0, h / 2 + t / 2, 0.004f}, {w + 2 * t, t, t});
    bar({0, -h / 2 - t / 2, 0.004f}, {w + 2 * t, t, t});
    // Index counts taken between the bars mark where each material's range begins. A bar added or
    // moved across one of these marks changes colour, and the three ranges have to cover the
    // indices without a gap.
    const auto firstSide = std::uint32_t(rim.indices.size());
    bar({-w / 2 - t / 2, 0, 0.004f}, {t, h, t});
    bar({w / 2 + t / 2, 0, 0.004f}, {t, h, t});
    const auto corners = std::uint32_t(rim.indices.size());
    // The coloured strip straddles the lower edge of the bottom bar. It is a fifth deeper than the
    // bars, 14.4 mm against 12 mm, so its front stands proud and does not flicker against theirs.
    bar({0, -h / 2 - t, 0.004f}, {w / 3, t / 2, t * 1.2f});
    const auto end = std::uint32_t(rim.indices.size());
    auto& frame = monitor.AddChild("Frame").Add<GeometryRenderer>(Material::Unlit(FrameColor));
    // The material order matters as well as the ranges: the strip has to stay last for its colour
    // to be the one that the flashes return to.
    frame.SetGeometry(std::move(rim),
                      {{.first = 0, .count = firstSide, .material = Material::Unlit(Theme::Line)},
                       {.first = firstSide, .count = corners - firstSide, .material = Material::Unlit(Theme::Line)},
                       {.first = corners, .count = end - corners, .material = Material::Unlit(FrameColor)}});
    return frame;
}

// What the rest of the area needs of the monitor: the manager takes all of it but `lesson`, which
// goes to AddForearmLesson.
struct Monitor {
    Ref<Node> node;
    Ref<GeometryRenderer> frame;
    Ref<Ui::Text> text;
    Ref<Views::UI::InteractiveMenuButton> stop, next, lesson;
};

Monitor AddMonitor(Node& area) {
    Node& monitor = area.AddChild("Infomonitor").SetLocalPosition(MonitorPosition).SetLayer(Layer::Ui);
    // After the position is set, since FaceUser reads it.
    FaceUser(monitor);
    Node& plate = Kit::Panel(monitor, "Plate",
                             {.size = MonitorSize, .metresPerUnit = MonitorMetresPerUnit, .padding = Theme::Margin});
    Node& header = Kit::Row(plate, "Header", {.size = {0, 48}});
    AddEmblem(header, 44);
    Kit::Caption(header, "Title", "Tutorial_Title", {.fontSize = Theme::TitleSize, .bold = true, .flex = 1});
    Kit::Divider(plate);
    // Starts empty and is filled through the manager's `contentText`. The fixed height of 210
    // keeps the plate, and with it the frame around it, from changing with the length of a step's
    // text.
    Ui::Text& text = Kit::Caption(plate, "Text", Kit::Literal(""), {.fontSize = 27, .size = {0, 210}});
    Node& keys = Kit::Row(plate, "Keys");
    auto& stop = Kit::MenuButton(keys, "Stop tutorial", {.icon = "close", .caption = "Tutorial_Stop", .flex = 1});
    auto& next = Kit::MenuButton(keys, "Next step", {.icon = "skip_next", .caption = "Tutorial_Next", .flex = 1});
    auto& lesson = Kit::MenuButton(keys, "Lesson", {.icon = "school", .caption = "Tutorial_Lesson", .flex = 1});
    // Hidden until the lesson can be offered; AddForearmLesson receives this key together with the
    // last step's node.
    lesson.SetActive(false);
    // The plate fits its content on the first frame, whose parts are all of fixed height: with its padding, 400 units.
    const Vec2 size = Vec2{MonitorSize.x, 400} * MonitorMetresPerUnit;
    // The frame is built once from the computed size, 0.9 by 0.6 m, and does not follow the plate.
    // Whoever changes a row, the text's height or the padding must adjust the 400 above, or the
    // rim no longer meets the plate's edge.
    return {
        .node = monitor, .frame = AddFrame(monitor, size), .text = text, .stop = stop, .next = next, .lesson = lesson};
}

/// The tutorial's own hand menu: the three systems with their levels, hiding and ant mode. It shows only while the
/// tutorial runs.
struct TutorialMenu {
    Ref<Views::UI::InteractiveSystemUiComponent> bones, muscles, veins;
    Ref<Views::UI::InteractiveMenuToggle> hide, antMode;
};

// Hangs the menu from the scene rather than the area, so it does not inherit the area's pose or
// visibility. The handler goes into `references`, so this has to run before those references are
// put to use.
TutorialMenu AddTutorialMenu(Scene& scene, SceneSingletonReferences::Setup& references) {
    constexpr float DeskScale = 0.000635f, WristScale = 0.0004f;
    Node& menu = scene.AddNode("Tutorial menu").SetLayer(Layer::Ui).SetLocalScale(DeskScale);
    // Two columns side by side, system entries and tools, with a gutter between them and a margin
    // at either end. A third column would need its own width and gutter added here.
    const float width = MenuGrid::Margin * 2 + MenuGrid::EntrySize.x + MenuGrid::Gutter + MenuGrid::ToolSize.x;
    Node& slider = Ui::AddRect(menu, "Slider", {.size = {width, 0}, .pivot = {0.61f, 0.25f}, .fitHeight = true});
    slider.Add<Ui::Canvas>();
    slider.Add<Ui::CanvasGroup>();
    slider.Add<Ui::LinearLayout>({.align = Align::Left});
    Node& plate =
        Kit::Row(slider, "Plate", {.spacing = MenuGrid::Gutter, .padding = MenuGrid::Margin, .align = Align::Top});
    MenuGrid::MakePlate(plate);

    auto& systems = MenuGrid::Add(plate, "Systems", 1, MenuGrid::EntrySize);
    TutorialMenu keys{
        .bones = AddSystemEntry(systems.GetNode(), SystemType::Skeletal),
        .muscles = AddSystemEntry(systems.GetNode(), SystemType::Muscular),
        .veins = AddSystemEntry(systems.GetNode(), SystemType::Veins),
    };
    auto& tools = MenuGrid::Add(plate, "Tools", 1, MenuGrid::ToolSize);
    using Presenters::MenuKey;
    keys.hide = Kit::MenuToggle(tools.GetNode(), MenuGrid::Name(MenuKey::Hide), MenuGrid::Look(MenuKey::Hide));
    keys.antMode = Kit::MenuToggle(tools.GetNode(), MenuGrid::Name(MenuKey::Antman), MenuGrid::Look(MenuKey::Antman));
    // No user switches these before a step lets them.
    for (const auto& key :
         {Ref<Views::UI::InteractiveMenuToggle>(keys.bones), Ref<Views::UI::InteractiveMenuToggle>(keys.muscles),
          Ref<Views::UI::InteractiveMenuToggle>(keys.veins), keys.hide, keys.antMode})
        if (const auto collider = key->GetNode().Get<Collider>()) collider->SetEnabled(false);
    // Matches the body's first state, in which the bones are shown while muscles and veins are
    // inactive.
    keys.bones->SetPressed(true);

    // Begins disabled, so the menu stays out of use until something enables the handler. DeskScale
    // is given here and to the node above, so that both agree on the size at which the menu
    // starts; on the wrist it shrinks to about 63 percent of that.
    references.handMenuHandler = menu.Add<HandMenuHandler>({.enabled = false,
                                                            .gridLayoutGroups = {tools, systems},
                                                            .animationParent = slider,
                                                            .wristScale = WristScale,
                                                            .deskScale = DeskScale});
    return keys;
}

/// The sphere that pulses on the user's own controller.
Tutorial::Intro::HighlightController& AddGlowSphere(Node& area) {
    // The controller sits on a holder and the sphere is its child, so the sphere can be scaled or
    // switched off without touching the node that carries the component.
    Node& holder = area.AddChild("Controller highlight");
    // A material made for this sphere alone, so setting the accent colour does not tint anything
    // else.
    auto glow = std::make_shared<Material>(InputSettings::Instance().CopyShader());
    glow->SetColor(Theme::Accent);
    Node& sphere = holder.AddChild("Glow");
    sphere.Add<MeshRenderer>(Primitives::Sphere(0.06f), glow);
    return holder.Add<Tutorial::Intro::HighlightController>({.glowSphere = sphere, .animationSize = 1.6f});
}

/// The mark on the floor that the teleport step sends the user to; the point itself is at the height of the eyes.
Ref<Node> AddTeleportTarget(Node& area) {
    // The node's height of 1.6 m is that of EyePosition. The mark is lowered by 1.595 m and so
    // lies 5 mm above the floor, clear of the disc at 2 mm and the rim at 4 mm, both of which it
    // overlaps.
    Node& target = area.AddChild("Teleport target").SetLocalPosition({1.6f, 1.6f, 0.2f}).SetActive(false);
    target.AddChild("Mark")
        .SetLocalPosition({0, -1.595f, 0})
        .Add<MeshRenderer>(Primitives::Ring(0.22f, 0.3f, 48), Material::Unlit(Theme::Accent));
    return target;
}

/// The steps, each on a node of its own, in the order of the chain; the first and the last.
std::pair<Ref<Steps::TutorialTask>, Ref<Steps::TutorialTask>> AddSteps(Node& area, const TutorialBody& body,
                                                                       const DemoProps& props) {
    // The order of the add calls is the order of the tutorial: a step is moved, inserted or
    // removed by its line here, and the links follow.
    Node& steps = area.AddChild("Steps");
    std::vector<Ref<Steps::TutorialTask>> chain;
    // The step's type is deduced from an empty std::type_identity argument, since a template
    // argument cannot be written plainly in a call to a lambda. The remaining arguments go to the
    // step's component.
    const auto add = [&]<class Step, class... Args>(std::type_identity<Step>, std::string name, Args&&... args) {
        // Inactive before the step is added, so no step is live while the chain is still being
        // linked.
        Node& node = steps.AddChild(std::move(name)).SetActive(false);
        chain.emplace_back(node.Add<Step>(std::forward<Args>(args)...));
    };
    add(std::type_identity<Steps::GrabTutorialTask>{}, "grab");
    add(std::type_identity<Steps::AccioTutorialTask>{}, "accio");
    add(std::type_identity<Steps::MenuTutorialTask>{}, "menu");
    add(std::type_identity<Steps::PushButtonTutorialTask>{}, "pushbutton");
    add(std::type_identity<Steps::ChangeSystemTutorialTask>{}, "changesystem");
    add(std::type_identity<Steps::LevelSystemTutorialTask>{}, "levelsystem");
    add(std::type_identity<Steps::RotateBodyTutorialTask>{}, "rotatebody");
    add(std::type_identity<Steps::SelectBodyPartTutorialTask>{}, "selectbodypart",
        Steps::SelectBodyPartTutorialTask::Setup{
            .torsoLocation = props.torsoLocation, .headLocation = props.headLocation, .headBones = body.headBones});
    add(std::type_identity<Steps::HideItemTutorialTask>{}, "hideitem");
    add(std::type_identity<Steps::UndoRedoTutorialTask>{}, "undoredo");
    // The target is a child of the area and not of the step's node, so it has an active state of
    // its own, which starts off.
    add(std::type_identity<Steps::TeleportTutorialTask>{}, "teleport", AddTeleportTarget(area));
    add(std::type_identity<Steps::AntmodeTutorialTask>{}, "antmode",
        Steps::AntmodeTutorialTask::Setup{.playerPosition = body.antModeStart, .finalPosition = body.antModeTarget});
    // Relies on the pericardium having been made by AddItem, which puts the anatomy item on the
    // same node that the body hands out.
    add(std::type_identity<Steps::AntmodeHideTutorialTask>{}, "antmodehide",
        Steps::AntmodeHideTutorialTask::Setup{.playerPosition = body.antModeStart,
                                              .pericardium =
                                                  body.pericardium->Get<Tutorial::TutorialInteractiveAnatomyItem>()});
    add(std::type_identity<Steps::AntModeFinishTutorialTask>{}, "antmodefinish");
    add(std::type_identity<Steps::FinishTutorialTask>{}, "finish");
    // Fifteen steps get fourteen links; the last one is left without a next task, which ends the
    // chain.
    for (std::size_t index = 0; index + 1 < chain.size(); ++index) chain[index]->SetNextTask(chain[index + 1]);
    return {chain.front(), chain.back()};
}

} // namespace

// Expects `references` to be still open for writing, as the tutorial's hand menu enters its
// handler there. The returned manager sits on the area's root node.
TutorialManager& AddTutorialArea(Scene& scene, SceneSingletonReferences::Setup& references) {
    Node& area = scene.AddNode("Tutorial area").SetPosition(AreaPosition);
    AddFloor(area);
    Node& start = area.AddChild("Tutorial start");
    // Placed in world space, as TutorialEnd is a pose in the scene and not in the area. The start
    // is the area's own origin, at z = 3.2, and the end lies 1.2 m nearer the start menu.
    Node& end = scene.AddNode("Tutorial end").SetPose(TutorialEnd);

    const TutorialBody body = AddTutorialBody(area);
    const Monitor monitor = AddMonitor(area);
    const TutorialMenu menu = AddTutorialMenu(scene, references);
    const DemoProps props = AddDemoProps(area);

    // Maps the names that the steps' animations use to the nodes built above. Keys and systems
    // have separate entries: BonesButton is the key in the menu, BonesSystem the bones of the
    // body. FunctionButton stands for the hide toggle.
    area.Add<Tutorial::TutorialAnimationContainer>({
        .controllers = props.controllers,
        .others = props.others,
        .tutorialItems = {{TutorialItems::MuscleButton, &menu.muscles->GetNode()},
                          {TutorialItems::BonesButton, &menu.bones->GetNode()},
                          {TutorialItems::VeinsButton, &menu.veins->GetNode()},
                          {TutorialItems::FunctionButton, &menu.hide->GetNode()},
                          {TutorialItems::AntmodeButton, &menu.antMode->GetNode()},
                          {TutorialItems::BonesSystem, body.bones},
                          {TutorialItems::MusclesSystem, body.muscles},
                          {TutorialItems::VeinsSystem, body.veins},
                          {TutorialItems::BoneItem, body.boneItem}},
    });

    const auto [first, last] = AddSteps(area, body, props);
    // Receives just the first step, as the others are reached through the links set in AddSteps.
    auto& manager = area.Add<TutorialManager>({
        .firstTask = first,
        .stopTutorial = monitor.stop,
        .nextStepTutorial = monitor.next,
        .tutorialStartTransform = start,
        .tutorialEndTransform = end,
        .infomonitorMeshRenderer = monitor.frame,
        .infomonitor = monitor.node,
        .model = body.model,
        .contentText = monitor.text,
        .backSelectionButton = props.backSelectionButton,
        .controllerHighlightSphere = AddGlowSphere(area),
        .hideToggle = menu.hide,
        .antManToggle = menu.antMode,
    });
    // Comes last because it needs the finished manager, the monitor's hidden key and the node of
    // the closing step.
    AddForearmLesson(area, manager, *monitor.lesson, &last->GetNode());
    return manager;
}

} // namespace Scenes
