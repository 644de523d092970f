#include "scenes/quiz/puzzle_panel.h"

#include "anatomy/presentation/viewer.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/net/session.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "foundation/bodies/my_rigidbody.h"
#include "scenes/hand_menu/menu_grid.h"
#include "scenes/kit/kit.h"
#include "tutorials/quiz/puzzle_manager.h"
#include "tutorials/quiz/puzzle_piece.h"
#include "tutorials/quiz/puzzle_target.h"
#include "vr_shell/main_menu/main_menu_wiring.h"
#include "vr_ui/widgets/motion/rotate_object.h"

using namespace Engine;

namespace Scenes {
namespace {

using Kit::KeyShape;

constexpr float Cell = 0.24f, Width = 760, GridHeight = 3 * Cell / Theme::MetresPerUnit + 40;
/// On the user's left of the body, where the hand menu stood, which the puzzle puts away; turned a little to the user.
const Pose Stand{{0.8f, 1.05f, 0.7f}, Euler(0, 160, 0)};

/// Stands the puzzle at its place each time it begins. A window narrower than 16:9 shows too little of the world for
/// that place: there it stands as much further off as the docked panels shrink, and then as far towards the middle as
/// it takes to be whole in view.
class PuzzleStand final : public Component {
public:
    explicit PuzzleStand(Ui::RectTransform& plate) : _plate(plate) {}

private:
    void OnEnable() override {
        GetNode().SetPose(Stand);
        const auto camera = Viewer::PlayerCamera();
        if (Viewer::InHeadset() || !camera || !_plate) return;
        const float fit = Viewer::WindowFit(*camera);
        if (fit >= 1) return;
        const Node& eyes = camera->GetNode();
        GetNode().SetPosition(eyes.Position() + (Stand.position - eyes.Position()) / fit);
        const Vec2 pixels = glm::max(Vec2(camera->PixelSize()), Vec2(1));
        const float margin = Margin * pixels.y;
        // Turned a little to the user, it moves unevenly in the picture: a few steps bring it close enough.
        for (int step = 0; step < 3; ++step) {
            const auto shown = Viewer::OnScreen(*camera, _plate->GetNode(), _plate->GetRect());
            if (!shown) return;
            const float shortfall =
                std::max(margin - shown->min.x, 0.f) - std::max(shown->max.x - (pixels.x - margin), 0.f);
            if (std::abs(shortfall) < 1) return;
            const float depth = glm::dot(GetNode().Position() - eyes.Position(), eyes.Forward());
            const float metresPerPixel = 2 * depth * std::tan(glm::radians(camera->FieldOfView() / 2)) / pixels.y;
            GetNode().SetPosition(GetNode().Position() + eyes.Right() * (shortfall * metresPerPixel));
        }
    }

    static constexpr float Margin = 0.02f; ///< Of the window's height, left free at its edges.
    Ref<Ui::RectTransform> _plate;
};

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
    constexpr auto close = Presenters::MenuKey::ClosePuzzleTest;
    menu.keys[close] = Kit::MenuButton(header, MenuGrid::Name(close), MenuGrid::Look(close, {}, KeyShape::Compact));
    Kit::Row(panel, "Cells", {.size = {0, GridHeight}});
    root.Add<PuzzleStand>(*panel.Get<Ui::RectTransform>());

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
