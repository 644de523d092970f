/*
 * Builds a scene for trying out input without any content: ground to teleport on, things to grab
 * and a panel of widgets. `BuildPlaygroundScene` sets these up, then adds the player rig with
 * `AddPlaygroundPlayer` as its factory. The player made there supplies `PlaygroundMapping`, which
 * binds triggers, stick and mouse to pointing, clicking, teleporting and undo. The widgets report
 * through subscriptions that write into captions, each tied to the lifetime of a component it
 * refers to.
 */
#include "scenes/playground_scene.h"

#include "anatomy/grabbables/instantiate_grabable_object.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/primitives.h"
#include "foundation/application/application_controller.h"
#include "scenes/kit/kit.h"
#include "scenes/rig/player_rig.h"
#include "vr_input/devices/mouse_controller.h"
#include "vr_input/devices/oculus_touch_controller.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/mapping/default_extensions.h"
#include "vr_input/mapping/player_controller_mapping.h"
#include "vr_input/teleport/vive_nav_mesh.h"
#include "vr_input/tools/magic_wand_tool.h"
#include "vr_input/ui_events/event_system_processor.h"
#include "vr_shell/actions/widget_actions.h"
#include "vr_ui/menus/panels/title_menu_panel.h"
#include "vr_ui/widgets/sliders/interactive_circle_slider.h"

using namespace Engine;

namespace Scenes {
namespace {

// Side of the square floor in metres, shared by the visible block and the mesh given to the
// teleport area, so that both cover the same ground.
constexpr float FloorSize = 20;
constexpr float DialSize = 150, PageWidth = 200;

/// The plain mapping, with canvases and undo.
class PlaygroundMapping final : public Presenters::PlayerControllerMapping {
public:
    using PlayerControllerMapping::PlayerControllerMapping;

private:
    // Keeps the new pointer in `_latestPointer` for the Touch step, which needs it for the same
    // controller. Without a trigger, a controller still gets its pointer here, but no click or
    // hold on the widgets.
    void InitGenericController(InteractiveObjectController& controller) override {
        PlayerControllerMapping::InitGenericController(controller);
        _latestPointer = DefaultExtensions::PointAtCanvases(controller, PlayerHandler());
        if (const auto* trigger = controller.Trigger()) {
            Presenters::PlayerHandlerExtensions::UiClick(*trigger, controller);
            Presenters::PlayerHandlerExtensions::UiHoldWithPoint(trigger->OnHoldStarted(), trigger->OnMoveCompleted(),
                                                                 controller);
        }
    }
    // Relies on `InitGenericController` having run for this controller just before. The condition
    // copies the shared pointer, so it goes on asking about its own controller's pointer after the
    // field has moved on to the next one. It is evaluated when teleporting is tried, not when it
    // is bound, so a list that comes under the pointer later still blocks it.
    void InitOculusTouchController(Controllers::OculusTouchController& controller) override {
        // Over a list the stick scrolls instead.
        DefaultExtensions::Teleport(
            *controller.Thumbstick(), controller, PlayerHandler(),
            [pointer = _latestPointer, allowed = TeleportEnabled()] { return allowed() && !pointer->ScrollHandler(); });
        // A controller that has no B button returns null and simply gets no undo.
        if (const auto* undo = controller.B()) BindUndo(*undo, controller);
    }
    void InitMouse(Controllers::MouseController& controller) override {
        PlayerControllerMapping::InitMouse(controller);
        DefaultExtensions::PointAtCanvases(controller);
        Presenters::PlayerHandlerExtensions::UiClick(controller.Left(), controller);
        Presenters::PlayerHandlerExtensions::UiHoldWithPoint(controller.Left().OnHoldStarted(),
                                                             controller.Left().OnHoldCompleted(), controller);
        // The key is wrapped as a button so that it can go through the same `BindUndo` as the
        // controller's B.
        BindUndo(DefaultExtensions::AsButton(KeyCode::U, controller), controller);
    }
    // The subscription is held by the controller's mapping, so it ends when that mapping is
    // disposed of and binding again does not make one press undo twice.
    static void BindUndo(const InputElements::Button& button, InteractiveObjectController& controller) {
        button.OnClick()
            .Subscribe([] { ApplicationController::Instance()->FunctionStack().Undo(true); })
            .AddTo(controller.MappingDisposable());
    }

    /// Of the controller that is being bound.
    std::shared_ptr<EventSystemHelpers::EventSystemProcessor> _latestPointer;
};

class PlaygroundPlayer final : public Presenters::PlayerHandler {
public:
    using PlayerHandler::PlayerHandler;

private:
    // The one difference from the plain player: it creates the playground's mapping, passing on
    // its own settings and interaction presenter.
    std::unique_ptr<IControllerMapping> InitControllerMapping() override {
        return std::make_unique<PlaygroundMapping>(*this, InputSettings(), InteractionPresenter());
    }
};

// `size` is the full extent along each axis in metres. Mesh and collider both take it, so what is
// seen is what is hit.
Node& AddBlock(Scene& scene, std::string name, Layer layer, Vec3 size, Color color) {
    Node& node = scene.AddNode(std::move(name)).SetLayer(layer);
    node.Add<MeshRenderer>(Primitives::Box(size), Material::Lit(color));
    node.Add<BoxCollider>({.size = size});
    return node;
}

void AddGround(Scene& scene) {
    // The floor is 0.2 thick and centred at -0.1, which puts its upper face at height 0.
    AddBlock(scene, "Floor", Layer::NavMesh, {FloorSize, 0.2f, FloorSize}, Color::Hex(0x39424f))
        .SetPosition({0, -0.1f, 0});
    // Tilted by 15 degrees, half the length of 3 drops by 1.5 × sin 15° = 0.39, and half the
    // thickness adds back 0.05. From the centre at 0.34 the upper face therefore meets the floor
    // at about height 0 on the right, near x = -2, and rises to about 0.78 on the left. Changing
    // length, angle or height alone leaves a step or sinks the edge.
    AddBlock(scene, "Ramp", Layer::NavMesh, {3, 0.1f, 2}, Color::Hex(0x7d6a4f))
        .SetPose({{-3.5f, 0.34f, 0}, Euler(0, 0, -15)});
    // Centred at half its height of 2.6, so it stands on the floor. Its layer is not the one the
    // floor and ramp share.
    AddBlock(scene, "Wall", Layer::FadeCamera, {0.4f, 2.6f, 4}, Color::Hex(0x66738a)).SetPosition({3.2f, 1.3f, 0});
}

// The same mesh is drawn and used as a convex collider, so a hollow in a shape would be closed for
// touch.
Node& AddShape(Node& parent, std::string name, const std::shared_ptr<Mesh>& mesh, Color color, Vec3 position) {
    Node& node = parent.AddChild(std::move(name)).SetPosition(position);
    node.Add<MeshRenderer>(mesh, Material::Lit(color));
    node.Add<MeshCollider>({.mesh = mesh, .convex = true});
    return node;
}

/// Taking one leaves another in its place. The one taken goes five seconds after it is let alone.
void BuildDie(Node& node) {
    const auto mesh = Primitives::RoundedBox(Vec3(0.12f), 0.02f);
    node.Add<MeshRenderer>(mesh, Material::Lit(Color::Hex(0x5aa469)));
    node.Add<MeshCollider>({.mesh = mesh, .convex = true});
    // The function names itself as the replacement. It is only passed along here, not called, so
    // building one die does not start an endless chain. The position is left to the caller, as in
    // `AddThings`, because the function also serves for the later dice.
    node.Add<Views::InstantiateGrabableObject>({.item = {.isSimple = true}, .replacement = BuildDie});
}

// The ids run from 1 to 3 for the plain items and 4 for the wand; a new item needs a number not
// yet taken. The die is given none.
void AddThings(Node& shelf) {
    using Item = Views::GrabableInteractiveItem;
    AddShape(shelf, "Ball", Primitives::Sphere(0.2f), Color::Hex(0x3f6fb5), {0, 1.4f, 2}).Add<Item>({.id = 1});
    AddShape(shelf, "Box", Primitives::RoundedBox(Vec3(0.3f), 0.03f), Color::Hex(0xb5483f), {-0.7f, 1.4f, 2})
        .Add<Item>({.id = 2});
    AddShape(shelf, "Pill", Primitives::Capsule(0.07f, 0.3f), Color::Hex(0xe6dcc3), {0.45f, 1.42f, 3.4f})
        .Add<Item>({.id = 3});

    MeshData rod;
    // The capsule stands along y, and the turn lays it along z. Baking this into the mesh leaves
    // the wand's node unrotated, so its own z axis runs along the rod for the collider and the
    // sparks alike.
    rod.Append(Primitives::Capsule(0.012f, 0.36f)->Data(), glm::mat4_cast(Euler(90, 0, 0)));
    Node& wand = AddShape(shelf, "Wand", std::make_shared<Mesh>(rod), Color::Hex(0xd9a441), {-0.7f, 1.1f, 1.3f});
    // Half the rod's length of 0.36, which puts the sparks at its tip.
    auto& sparks = wand.AddChild("Sparks").SetLocalPosition({0, 0, 0.18f}).Add<ParticleEffect>({});
    wand.Add<MagicWandTool>({.tool = {.item = {.id = 4}}, .particleSystem = sparks});
    shelf.Instantiate("Die", BuildDie).SetPosition({0.5f, 1.4f, 2});
}

/// A knob whose pointer follows the held point around its centre.
void AddDial(Node& panel) {
    Node& row = Kit::Row(panel, "Dial row", {.size = {0, DialSize}});
    Node& dial = Ui::AddRect(row, "Dial", {.size = Vec2(DialSize)});
    dial.Add<Ui::Image>({.color = Theme::Well, .radius = DialSize});
    Ui::AddRect(dial, "Track", Ui::Placement::Fill(10))
        .Add<Ui::Image>({.color = Theme::Line, .radius = DialSize, .border = Theme::EdgeWidth * 2});
    Kit::MakeReachable(dial);

    // At rest the pointer shows to the left, where the value starts.
    MeshData knob;
    // The bar is 45 long and its middle lies 30 to the left, so it reaches from 7.5 to 52.5 units
    // from the centre. The shift is in the mesh and not in the node's position, so turning the
    // node swings the bar around the dial's centre.
    knob.Append(Primitives::Box({DialSize * 0.3f, 10, 6})->Data(),
                glm::translate(glm::mat4(1), {-DialSize * 0.2f, 0, 0}));
    // Turned so that the flat end of the hub faces the user.
    knob.Append(Primitives::Cylinder(12, 6)->Data(), glm::mat4_cast(Euler(90, 0, 0)));
    auto& pointer = dial.AddChild("Pointer")
                        .SetLocalPosition({0, 0, -6})
                        .Add<MeshRenderer>(std::make_shared<Mesh>(knob), Material::Unlit(Theme::Text));
    auto& widget =
        dial.Add<Views::UI::InteractiveCircleSlider>({.rotateObject = pointer, .highlightColor = Theme::Accent});

    Ui::Text& reading = Kit::Caption(row, "Dial reading", Kit::Literal("Dial at 0 %"), {.flex = 1});
    // The conversion cuts off the fraction: 0.756 reads as 75 %. The caption's first text covers
    // the time before a first change is reported. The lambda holds a reference to the caption, so
    // the caption owns the subscription.
    widget.OnValueChangedAsObservable()
        .Subscribe([&reading](float value) { reading.SetText(fmt::format("Dial at {} %", int(value * 100))); })
        .AddTo(reading.Disposable());
}

/// A row of buttons, one to a page, turned and entered by the keys below it.
void AddTitles(Node& panel) {
    Node& row = Kit::Row(panel, "Titles row", {.size = {0, Theme::BarHeight}});
    auto& previous = Kit::MenuButton(row, "Previous title", {.icon = "chevron_left", .shape = Kit::KeyShape::Compact});
    // One page wide and masked, so that only the title turned to is visible while its neighbours
    // wait outside. It is added between the two arrow keys because the row takes its order from
    // that of adding.
    Node& window = Ui::AddRect(row, "Window", {.size = {PageWidth, Theme::BarHeight}});
    window.Add<Ui::Mask>();
    auto& next = Kit::MenuButton(row, "Next title", {.icon = "chevron_right", .shape = Kit::KeyShape::Compact});
    Ui::Text& chosen = Kit::Caption(row, "Chosen", Kit::Literal("None chosen"), {.align = Align::Center, .flex = 1});

    Node& titles = Ui::AddRect(window, "Titles", {.size = {PageWidth, Theme::BarHeight}});
    std::vector<Ref<Views::UI::InteractiveMenuButton>> buttons;
    const std::array<std::pair<const char*, const char*>, 3> pages{
        {{"Bones", "accessibility_new"}, {"Muscles", "fitness_center"}, {"Organs", "favorite"}}};
    for (const auto& [name, icon] : pages) {
        auto& button = Kit::MenuButton(
            titles, name, {.icon = icon, .caption = Kit::Literal(name), .size = {PageWidth, Theme::BarHeight}});
        // A page and half a page apart, as the row turns.
        button.OuterNode().Get<Ui::RectTransform>()->SetAnchoredPosition({PageWidth * 1.5f * float(buttons.size()), 0});
        // `name` is copied as a pointer, which stays valid because it points to a string literal;
        // a page name built at run time would have to be copied as a string.
        button.OnClickAsObservable()
            .Subscribe([&chosen, name] { chosen.SetText(fmt::format("Chose {}", name)); })
            .AddTo(chosen.Disposable());
        buttons.emplace_back(button);
    }
    auto& paged = titles.Add<Views::UI::TitleMenuPanel>({.windowWidth = PageWidth, .buttons = std::move(buttons)});
    // Once the keys have taken their places, the first is lit.
    EveryFrame().First().Subscribe([&paged] { paged.Enable(); }).AddTo(paged.Disposable());

    Node& keys = Kit::Row(panel, "Title keys");
    auto& select =
        Kit::MenuButton(keys, "Select title", {.icon = "expand_less", .caption = Kit::Literal("Select"), .flex = 1});
    auto& back =
        Kit::MenuButton(keys, "Back title", {.icon = "expand_more", .caption = Kit::Literal("Back"), .flex = 1});
    auto& enter = Kit::MenuButton(keys, "Enter title", {.icon = "check", .caption = Kit::Literal("Enter"), .flex = 1});
    // Ties a key to a method of the title panel through a member pointer. The panel owns the
    // subscription, since the lambda calls into it.
    const auto bind = [&paged](Views::UI::InteractiveMenuButton& key, void (Views::UI::TitleMenuPanel::*action)()) {
        key.OnClickAsObservable().Subscribe([&paged, action] { (paged.*action)(); }).AddTo(paged.Disposable());
    };
    bind(previous, &Views::UI::TitleMenuPanel::Prev);
    bind(next, &Views::UI::TitleMenuPanel::Next);
    bind(select, &Views::UI::TitleMenuPanel::Select);
    bind(back, &Views::UI::TitleMenuPanel::Back);
    bind(enter, &Views::UI::TitleMenuPanel::Enter);
}

void AddPanel(Node& stand) {
    Node& panel = Kit::Panel(stand, "Panel", {.size = {520, 0}, .title = Kit::Literal("Playground"), .icon = "tune"});
    Ui::Text& reading = Kit::Caption(panel, "Reading", Kit::Literal("0 to 100"));
    Kit::RangeSlider(panel, "Slider", {0, 100}, true)
        .ValueChanged()
        .Subscribe([&reading](Ui::ValueRange range) {
            const auto [low, high] = range;
            reading.SetText(fmt::format("{} to {}", low, high));
        })
        .AddTo(reading.Disposable());
    Node& entries = Kit::ScrollList(panel, "List", {.size = {0, 200}}).Content().GetNode();
    // Thirty entries are far more than a height of 200 can show, so the list has to scroll, and
    // the stick's choice between scrolling and teleporting can be tried on it.
    for (int number = 1; number <= 30; ++number)
        Kit::Caption(entries, "Entry", Kit::Literal(fmt::format("Entry {}", number)));
    AddDial(panel);
    AddTitles(panel);
}

} // namespace

// Has the signature the rig's setup expects of a factory, which is how the rig gets this player
// without knowing its type.
Presenters::PlayerHandler& AddPlaygroundPlayer(Node& rig, Presenters::PlayerHandler::Setup setup) {
    return rig.Add<PlaygroundPlayer>(std::move(setup));
}

void BuildPlaygroundScene(Scene& scene) {
    AddGround(scene);
    AddThings(scene.AddNode("Things"));
    AddPanel(scene.AddNode("Stand").SetPose({{0.85f, 1.45f, 1.35f}, Euler(0, 25, 0)}));
    scene.AddNode("Interaction")
        .Add<Presenters::InteractionPresenter>({.movedObjectsContainer = scene.AddNode("Moved")});
    AddPlayerRig(scene, {.addPlayerHandler = AddPlaygroundPlayer}).PlayerCamera()->SetBackground(Color::Hex(0x2a3442));
    // Runs after the rig is added, because no node built above carries a teleport area. Only the
    // roots themselves are looked at, so an area on a child would keep its old mesh. The mesh is
    // the flat floor and does not include the ramp.
    for (const Ref<Node>& root : scene.Roots())
        if (const auto area = root->Get<Teleport::ViveNavMesh>())
            area->SetSelectableMesh(Primitives::Floor(Vec2(FloorSize)));
}

} // namespace Scenes
