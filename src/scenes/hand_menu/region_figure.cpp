#include "scenes/hand_menu/region_figure.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "scenes/hand_menu/menu_grid.h"
#include "vr_ui/menus/entries/interactive_location_type_ui_component.h"
#include "vr_ui/menus/panels/parts_panel.h"

namespace Scenes {
namespace {

using Database::LocationType;

constexpr float WingWidth = 440, MarkerDepth = 40;
constexpr Color MarkerColor = Color::Hex(0x8fa0b8), HeartColor = Theme::Danger;

struct Region {
    LocationType location;
    Vec3 centre;
    Vec2 size;
    float roll;
    Vec2 caption;
};
/// The figure faces the user, so its right side is on the left.
const Region Regions[] = {
    {LocationType::Head, {0, 250, 0}, {88, 104}, 0, {0, 318}},
    {LocationType::Torso, {0, 68, 0}, {136, 244}, 0, {-130, 222}},
    {LocationType::Heart, {14, 124, -20}, {56, 56}, 0, {130, 222}},
    {LocationType::HandRight, {-118, 66, 0}, {46, 250}, -11, {-150, -88}},
    {LocationType::HandLeft, {118, 66, 0}, {46, 250}, 11, {150, -88}},
    {LocationType::LegRight, {-41, -210, 0}, {60, 296}, -2, {-145, -260}},
    {LocationType::LegLeft, {41, -210, 0}, {60, 296}, 2, {145, -260}},
};

InteractiveLocationTypeUiComponent& AddMarker(Node& figure, const Region& region) {
    const Color color = region.location == LocationType::Heart ? HeartColor : MarkerColor;
    const Vec3 size(region.size, MarkerDepth);
    Node& node = figure.AddChild(ToString(region.location)).SetLayer(figure.GetLayer());
    node.SetLocalPosition(region.centre + Vec3(0, 0, -MarkerDepth / 2)).SetLocalEulerAngles({0, 0, region.roll});
    auto& mesh =
        node.Add<MeshRenderer>(Primitives::RoundedBox(size, MarkerDepth / 2, 4), Material::Lit(color.WithAlpha(0)));
    mesh.SetSortingOrder(1);
    node.Add<BoxCollider>({.size = size});
    return node.Add<InteractiveLocationTypeUiComponent>(
        Views::UI::InteractiveMenuToggle::Setup{.key = {.hoverForce = Theme::KeyRise, .punchForce = Theme::KeyPunch},
                                                .selectedColor = Theme::Accent,
                                                .idleColor = color},
        region.location);
}

Views::UI::PartsPanel::Markers AddFigure(Node& wing, std::string name, float shoulders) {
    Node& figure = Ui::AddRect(wing, std::move(name));
    Views::UI::PartsPanel::Markers markers;
    for (Region region : Regions) {
        if (region.location == LocationType::Torso) region.size.x *= shoulders;
        if (region.location == LocationType::HandLeft || region.location == LocationType::HandRight)
            region.centre.x *= shoulders;
        markers.push_back(AddMarker(figure, region));
    }
    return markers;
}

Node& AddBackdrop(Node& wing) {
    Node& backdrop = Ui::AddRect(wing, "Backdrop", Ui::Placement::Fill());
    backdrop.Add<Ui::Image>({.color = Theme::Panel, .radius = Theme::PanelRadius, .raycastTarget = true});
    Kit::MakeReachable(backdrop, false);
    Kit::Title(backdrop, "Title", "Menu_ChooseRegion", Align::Center)
        .GetRectTransform()
        .SetPlacement(Ui::Placement::At(Align::Top, {WingWidth - 2 * Theme::Margin, 48}, {0, -Theme::Margin}));

    for (const Region& region : Regions)
        Kit::Note(backdrop, "Caption", "Menu_" + ToString(region.location), Align::Center)
            .GetRectTransform()
            .SetPlacement({.size = {120, 48}, .position = region.caption});
    return backdrop;
}

} // namespace

Views::UI::PartsPanel& AddRegionFigure(Node& plate, Presenters::AnatomyPresenter& anatomy,
                                       Views::UI::InteractiveMenuButton& unselectButton) {
    Node& wing = Ui::AddRect(plate, "Region figure",
                             {.size = {WingWidth, 0},
                              .position = {MenuGrid::Gutter, 0},
                              .anchorMin = {1, 0},
                              .anchorMax = {1, 1},
                              .pivot = {0, 0.5f},
                              .ignoreLayout = true});
    Node& backdrop = AddBackdrop(wing);
    return wing.Add<Views::UI::PartsPanel>({.femaleLocationUiComponents = AddFigure(wing, "Female", 0.9f),
                                            .maleLocationUiComponents = AddFigure(wing, "Male", 1),
                                            .unselectBodyPartButton = unselectButton,
                                            .anatomyPresenter = anatomy,
                                            .backdrop = backdrop});
}

} // namespace Scenes
