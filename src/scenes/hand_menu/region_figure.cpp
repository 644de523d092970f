/*
 * Builds a wing beside a plate that holds one backdrop and two sets of pressable markers, one for
 * each body. Both sets come from the Regions table; AddFigure adjusts a copy of each row and
 * AddMarker turns it into a mesh, a collider and a toggle. The captions are made once, in the
 * backdrop, and serve both figures. AddRegionFigure joins the parts and hands them to a PartsPanel
 * on the wing.
 */
#include "scenes/hand_menu/region_figure.h"

#include "anatomy/presentation/gender_change_text.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "foundation/localization/localized_text.h"
#include "scenes/hand_menu/menu_grid.h"
#include "vr_ui/menus/entries/interactive_location_type_ui_component.h"
#include "vr_ui/menus/panels/parts_panel.h"

using namespace Engine;

namespace Scenes {
namespace {

using Database::LocationType;

// Captions lie in front of every marker, towards negative z. A marker is 20 deep and its back
// rests on its region's z, so most span -20 to 0 and the heart, at -10, spans -30 to -10; the
// captions at -40 clear both. A deeper marker needs a CaptionZ further forward.
constexpr float WingWidth = 440, MarkerDepth = 20, LargestRadius = 50, CaptionZ = -40;
// The captions' canvas takes this order plus one, so it sorts after the markers.
constexpr int MarkerOrder = 1;
constexpr Color MarkerColor = Color::Hex(0x56698a), HeartColor = Color::Hex(0xc8464f);

// Centre and caption are separate positions in the figure, so moving a marker does not move its
// word. The roll is in degrees about z, with opposite signs for the two sides. The heart overlaps
// the torso and stands out by its centre's z of -10.
struct Region {
    LocationType location;
    Vec3 centre;
    Vec2 size;
    float roll;
    Vec2 caption;
};
/// The figure faces the user, so its right side is on the left.
const Region Regions[] = {
    {LocationType::Head, {0, 256, 0}, {96, 112}, 0, {0, 256}},
    {LocationType::Torso, {0, 68, 0}, {144, 248}, 0, {0, 10}},
    {LocationType::Heart, {12, 120, -10}, {84, 84}, 0, {12, 120}},
    {LocationType::HandRight, {-124, 66, 0}, {46, 250}, -11, {-150, -88}},
    {LocationType::HandLeft, {124, 66, 0}, {46, 250}, 11, {150, -88}},
    {LocationType::LegRight, {-41, -210, 0}, {60, 296}, -2, {-145, -260}},
    {LocationType::LegLeft, {41, -210, 0}, {60, 296}, 2, {145, -260}},
};

// The toggle component is given the region's location and its opaque colour as the idle one, while
// the mesh itself starts with an alpha of 0. The node is named after the location and takes the
// figure's layer.
InteractiveLocationTypeUiComponent& AddMarker(Node& figure, const Region& region) {
    const Color color = region.location == LocationType::Heart ? HeartColor : MarkerColor;
    // Fully rounded, and then pressed flat.
    const float radius = std::min({region.size.x / 2, region.size.y / 2, LargestRadius});
    // The depth of twice the radius lets the edges round fully. The torso has min(72, 124, 50) =
    // 50, so it is 100 deep before the scale of 20 / 100 flattens it to 20; a hand has min(23,
    // 125, 50) = 23 and is 46 deep.
    const Vec3 size(region.size, 2 * radius);
    Node& node = figure.AddChild(ToString(region.location)).SetLayer(figure.GetLayer());
    node.SetLocalPosition(region.centre - Vec3(0, 0, MarkerDepth / 2)).SetLocalEulerAngles({0, 0, region.roll});
    node.SetLocalScale({1, 1, MarkerDepth / size.z});
    node.Add<MeshRenderer>(Primitives::RoundedBox(size, radius, 6), Material::Lit(color.WithAlpha(0)))
        .SetSortingOrder(MarkerOrder);
    // Takes the size before flattening, since the node's scale presses the collider together with
    // the mesh.
    node.Add<BoxCollider>({.size = size});
    return node.Add<InteractiveLocationTypeUiComponent>(
        Views::UI::InteractiveMenuToggle::Setup{.key = {.hoverForce = Theme::KeyRise, .punchForce = Theme::KeyPunch},
                                                .selectedColor = Theme::AccentDeep,
                                                .idleColor = color},
        region.location);
}

// A factor below 1 narrows the torso and brings the hands in with it. At 0.9 the torso's width
// goes from 144 to 129.6 and the hands' x from 124 to 111.6; head, heart and legs stay as they
// are.
Views::UI::PartsPanel::Markers AddFigure(Node& wing, std::string name, float shoulders) {
    Node& figure = Ui::AddRect(wing, std::move(name));
    Views::UI::PartsPanel::Markers markers;
    // Copies each row, because the scaling below must not reach the table that the other figure
    // and the captions also read.
    for (Region region : Regions) {
        if (region.location == LocationType::Torso) region.size.x *= shoulders;
        if (region.location == LocationType::HandLeft || region.location == LocationType::HandRight)
            region.centre.x *= shoulders;
        markers.push_back(AddMarker(figure, region));
    }
    return markers;
}

Node& AddBackdrop(Node& wing, Presenters::AnatomyPresenter& anatomy) {
    Node& backdrop = Ui::AddRect(wing, "Backdrop", Ui::Placement::Fill());
    MenuGrid::MakePlate(backdrop);
    Ui::Text& title = Kit::Title(backdrop, "Title", "Menu_MaleRegions", Align::Center);
    title.GetRectTransform().SetPlacement(
        Ui::Placement::At(Align::Top, {WingWidth - 2 * Theme::Margin, 48}, {0, -Theme::Margin}));
    // The figure below changes with the body, and the title says which it is.
    title.GetNode().Add<GenderChangeText>({.maleText = "Menu_MaleRegions",
                                           .femaleText = "Menu_FemaleRegions",
                                           .localizedText = title.GetNode().Get<Localization::LocalizedText>(),
                                           .anatomyPresenter = anatomy});

    // On a canvas of their own, since some stand on their markers.
    Node& captions = Ui::AddRect(backdrop, "Captions");
    captions.SetLocalPosition({0, 0, CaptionZ}).Add<Ui::Canvas>({.sortingOrder = MarkerOrder + 1});
    // The text key is built from the location's name, so a new row in Regions also needs a "Menu_"
    // text for it.
    for (const Region& region : Regions)
        Kit::Caption(captions, "Caption", "Menu_" + ToString(region.location),
                     {.fontSize = Theme::SmallSize, .align = Align::Center})
            .GetRectTransform()
            .SetPlacement({.size = {120, 48}, .position = region.caption});
    return backdrop;
}

} // namespace

Views::UI::PartsPanel& AddRegionFigure(Node& plate, Presenters::AnatomyPresenter& anatomy,
                                       Views::UI::InteractiveMenuButton& unselectButton) {
    // Anchored to the whole right edge of the plate, so the height of 0 adds nothing to the
    // plate's own. With the pivot on its left side, the wing runs from 16 to 456 units beyond that
    // edge. It ignores the layout, which would otherwise place it among the plate's other
    // children.
    Node& wing = Ui::AddRect(plate, "Region figure",
                             {.size = {WingWidth, 0},
                              .position = {MenuGrid::Gutter, 0},
                              .anchorMin = {1, 0},
                              .anchorMax = {1, 1},
                              .pivot = {0, 0.5f},
                              .ignoreLayout = true});
    Node& backdrop = AddBackdrop(wing, anatomy);
    // Braced initialisers run in order, so the female figure is added before the male one, and
    // both after the backdrop.
    return wing.Add<Views::UI::PartsPanel>({.femaleLocationUiComponents = AddFigure(wing, "Female", 0.9f),
                                            .maleLocationUiComponents = AddFigure(wing, "Male", 1),
                                            .unselectBodyPartButton = unselectButton,
                                            .anatomyPresenter = anatomy,
                                            .backdrop = backdrop});
}

} // namespace Scenes
