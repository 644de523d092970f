#include "scenes/quiz/puzzle_panel.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/net/session.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/bodies/my_rigidbody.h"
#include "scenes/kit/kit.h"
#include "tutorials/quiz/test_grabable_interactive_item.h"
#include "tutorials/quiz/test_item_object.h"
#include "tutorials/quiz/test_manager.h"
#include "vr_shell/main_menu/main_menu_wiring.h"
#include "vr_ui/widgets/motion/rotate_object.h"

using namespace Engine;

namespace Scenes {
namespace {

using Kit::KeyShape;

constexpr float Cell = 0.24f, Width = 760, GridHeight = 3 * Cell / Theme::MetresPerUnit + 40;
/// On the user's left of the body, where the hand menu stood, which the puzzle puts away; turned a little to the user.
const Pose Stand{{0.8f, 1.05f, 0.7f}, Euler(0, 160, 0)};

/// A wrapper in its cell, with the piece and its name below it.
Testing::TestGrabableInteractiveItem& Piece(Node& content, int cell) {
    const int column = cell % 3, row = cell / 3;
    Node& wrapper = content.AddChild(fmt::format("Piece {}", cell + 1))
                        .SetLocalPosition({float(column - 1) * Cell, float(1 - row) * Cell, 0});
    // After the plate behind it, whose middle is nearer the eye than the lower cells' names are.
    Node& label = Kit::Surface(wrapper, "Label", {220, 40}, Theme::MetresPerUnit, {.sortingOrder = 1});
    label.SetLocalPosition({0, -Cell / 2 + 0.01f, 0});
    auto& name = Kit::Caption(label, "Name", Kit::Literal(""),
                              {.fontSize = Theme::SmallSize, .align = Align::Center, .size = {220, 40}});
    Node& piece = wrapper.AddChild("Piece");
    piece.Add<MeshRenderer>(nullptr, Material::Lit(Colors::White));
    piece.Add<MeshCollider>({.convex = true, .trigger = true});
    piece.Add<MyRigidbody>().SetKinematic(true);
    piece.Add<RotateObject>({.speed = 30});
    return piece.Add<Testing::TestGrabableInteractiveItem>({.itemLabel = name});
}

Testing::TestItemObject& Target(Node& content) {
    Node& target = content.AddChild("Target");
    target.Add<MeshCollider>({.convex = true, .trigger = true});
    return target.Add<Testing::TestItemObject>();
}

} // namespace

void AddPuzzle(Scene& scene, Presenters::AnatomyPresenter& anatomy, Presenters::MainMenuWiring& menu,
               Ref<HandMenuHandler> handMenu) {
    if (Service<NetworkSession>().IsActive()) return;
    Node& root = scene.AddNode("Puzzle").SetPose(Stand);
    Node& panel = Kit::Panel(root, "Panel", {.size = {Width, 0}});
    Node& header = Kit::Row(panel, "Header", {.size = {0, Theme::BarHeight}});
    Kit::Caption(header, "Title", "Menu_Puzzle", {.fontSize = Theme::TitleSize, .bold = true, .flex = 1});
    auto& count = Kit::Caption(header, "Placed", Kit::Literal("0/9"), {.size = {80, 0}});
    auto& time =
        Kit::Caption(header, "Time", Kit::Literal(""),
                     {.fontSize = Theme::SmallSize, .align = Align::Center, .color = Theme::Accent, .size = {90, 0}});
    menu.keys[Presenters::MenuKey::ClosePuzzleTest] =
        Kit::MenuButton(header, "Close", {.icon = "close", .shape = KeyShape::Compact});
    Kit::Row(panel, "Cells", {.size = {0, GridHeight}});

    // Before the plate, level with the middle of the cells, and a little higher for the names below the pieces.
    Node& content = root.AddChild("Pieces").SetLocalPosition({0, 0.01f, -0.06f});
    menu.testManager = root.Add<Testing::TestManager>({
        .anatomyPresenter = anatomy,
        .handMenuHandler = std::move(handMenu),
        .contentPanel = content,
        .testObjectTemplate = Piece,
        .testColiderTemplate = Target,
        .testPanel = root,
        .timeText = time,
        .testQuestionText = count,
    });
}

} // namespace Scenes
