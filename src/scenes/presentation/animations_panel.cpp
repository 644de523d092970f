/*
 * Builds the list of animations and the player that runs them, both closed, and the controller
 * behind them. `BuildList` and `BuildPlayer` each write the widgets they make into one shared
 * `Setup`, which is then moved into the controller, so both have to run before it exists. A relay
 * with a network identity is linked to the controller last. The key that closes the list is not
 * bound here but returned to the caller.
 */
#include "scenes/presentation/animations_panel.h"

#include "anatomy/animations/animations_network_controller.h"
#include "anatomy/container/interactive_system_container.h"
#include "anatomy/presentation/viewer.h"
#include "anatomy_data/current_content.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "scenes/hand_menu/menu_grid.h"
#include "scenes/kit/kit.h"

using namespace Engine;

namespace Scenes {
namespace {

using Kit::KeyShape;
using Setup = AnimationsPanelController::Setup;

constexpr float Padding = 16, WindowMargin = 16;
// Two entries of 328 and the padding of 16 on both sides take 688 of the list's 700 units, which
// leaves 12 for the gap between the columns.
const Vec2 ListSize{700, 458}, EntrySize{328, 62}, PlayerSize{460, 144};
/// Where the trunk was; from the start, a window shows it between the hand menu and the info monitor.
const Bounds Stage = Bounds::Around({-0.1f, 1.15f, 0}, {0.9f, 1.3f, 0.9f});

/// A closed panel that in a window stands on the lower edge, with its middle `x` units from the anchor.
Node& DockedPanel(Node& root, Vec2 size, float anchor, float x) {
    // The offset is that of the panel's middle, so half the height is added to keep the lower edge
    // 16 units above the window's. For the list that is 458 / 2 + 16 = 245 units up, for the
    // player 144 / 2 + 16 = 88, converted to metres at the end.
    root.SetActive(false).Add<Viewer::WindowDock>(
        {.anchor = {anchor, -1}, .offset = Vec2(x, size.y / 2 + WindowMargin) * Theme::MetresPerUnit});
    return Kit::Panel(root, "Panel", {.size = size, .padding = Padding});
}

Views::UI::InteractiveMenuButton& BuildList(Node& root, Setup& setup) {
    setup.animationButtonsPanel = root;
    // Anchored to the right edge and moved left by half its width and the margin, 366 units, so 16
    // stay free beside it.
    Node& panel = DockedPanel(root, ListSize, 1, -ListSize.x / 2 - WindowMargin);

    Node& header = Kit::Row(panel, "Header", {.size = {0, Theme::BarHeight}});
    Kit::Caption(header, "Title", "Animations_Title", {.fontSize = Theme::TitleSize, .bold = true, .flex = 1});
    setup.prevButton = Kit::MenuButton(header, "Previous", {.icon = "chevron_left", .shape = KeyShape::Compact});
    Node& counter = Kit::Row(header, "Pages", {.size = {72, 0}, .spacing = 6});
    setup.aktPageText = Kit::Caption(counter, "Page", {});
    Kit::Caption(counter, "Of", Kit::Literal("/"), {.color = Theme::TextMuted});
    setup.maxPageText = Kit::Caption(counter, "Page count", {}, {.color = Theme::TextMuted});
    setup.nextButton = Kit::MenuButton(header, "Next", {.icon = "chevron_right", .shape = KeyShape::Compact});

    Node& entries = Kit::Grid(panel, "Entries", 2, EntrySize);
    // Called later by the controller, once for each button it wants. The group is created when the
    // lambda is, not on each call, so all entries share one. What it captures are nodes and
    // components of the scene, which outlive this function; a plain local captured by reference
    // would not.
    setup.buttonTemplate = [&entries, &group = Kit::ToggleGroup(entries, false)](const std::string& id) -> auto& {
        return Kit::MenuToggle(entries, id, {.caption = id, .shape = KeyShape::Entry, .size = EntrySize},
                               {.group = group, .picture = true});
    };
    constexpr auto close = Presenters::MenuKey::CloseAnimation;
    // Name and look come from the menu grid's entry for this key, so they follow any change made
    // there.
    return Kit::MenuButton(header, MenuGrid::Name(close), MenuGrid::Look(close, {}, KeyShape::Compact));
}

void BuildPlayer(Node& root, Setup& setup) {
    setup.animationPlayPanel = root;
    // In a window, between the hand menu and the list.
    Node& panel = DockedPanel(root, PlayerSize, 0, 68);
    setup.slider = Kit::Slider(panel, "Time", {.step = 0.02f, .showPercent = false}).Slider();

    Node& keys = Kit::Row(panel, "Keys", {.spacing = 8});
    setup.playStopToggle =
        Kit::MenuToggle(keys, "Play", {.icon = "play_arrow", .caption = "Animations_Play", .flex = 1},
                        {.onIcon = "pause", .onCaption = "Animations_Pause"});
    auto& group = Kit::ToggleGroup(keys, false);
    // The three speeds share a group, which the play toggle is not part of. Only the normal speed
    // starts switched on.
    const auto speed = [&](const char* name, const char* caption, bool on = false) -> auto& {
        return Kit::MenuToggle(keys, name, {.caption = Kit::Literal(caption), .size = {72, 0}},
                               {.group = group, .on = on});
    };
    setup.slowSpeed = speed("Slow", "½×");
    setup.normalSpeed = speed("Normal", "1×", true);
    setup.fastSpeed = speed("Fast", "2×");
}

} // namespace

AnimationsPanel AddAnimationsPanel(Scene& scene, Systems::InteractiveSystemContainer& container,
                                   std::optional<Database::SerializableAnimationDatabase> table) {
    Node& body = container.Systems();
    // The content pack is read only if no table was passed in. The models' parent takes the body's
    // local position, so that an animated model appears where the body stands.
    Setup setup{
        .animationDatabase = table ? std::move(*table) : Service<Database::CurrentContent>().Pack().ReadAnimations(),
        .anatomyModel = body,
        .animationModelParent = container.GetNode().AddChild("Animation model").SetLocalPosition(body.LocalPosition()),
        .stage = Stage,
    };
    Node& animations = scene.AddNode("Animations");
    auto& close = BuildList(animations.AddChild("Animation list"), setup);
    BuildPlayer(animations.AddChild("Animation player"), setup);
    // Sits on the parent of both panels, which stays active while they are closed. `setup` is used
    // up here.
    auto& controller = animations.Add<AnimationsPanelController>(std::move(setup));

    Node& relay = animations.AddChild("Animations relay");
    relay.Add<Net::Identity>("Animations relay");
    // Controller and relay refer to each other, so the relay is made with the controller and then
    // handed back to it.
    controller.SetRelay(relay.Add<AnimationsNetworkController>({.animationsPanel = controller}));
    return {controller, close};
}

} // namespace Scenes
