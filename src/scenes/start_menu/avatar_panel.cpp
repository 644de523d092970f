/*
 * Builds the avatar page and the two figures beside the menu. The preview rig goes to the creator,
 * which changes the avatar, while the mirror rig goes to the UI as the stored one. The page's rows
 * are made by small helpers, two of which are handed over as templates for palettes and swatches.
 * The wiring must already hold the name field and the confirmation key, because both are passed on
 * from it.
 */
#include "scenes/start_menu/avatar_panel.h"

#include "scenes/avatars/avatar_parts.h"
#include "scenes/kit/kit.h"
#include "vr_rooms/avatars/avatar_body_behaviour.h"
#include "vr_rooms/avatars/avatar_creator_ui.h"
#include "vr_ui/widgets/screen/colour_picker.h"

using namespace Engine;
using namespace Avatars;

namespace Scenes {
namespace {

/// Where the figures stand, beside the menu and facing the user, and how much larger than life they are, to be seen
/// from the menu's distance.
constexpr Vec3 PreviewPlace{-0.75f, 0.1f, 0.25f}, MirrorPlace{-1.45f, 0.1f, 0.25f};
// The stand's scale applies to the label too: its 300 units come to 300 * 0.0014 * 1.15 = 0.48 m,
// which fits the 0.7 m between the two figures.
constexpr float FigureScale = 1.15f;

/// A figure's two anchors, which do not move: the head's over the body's, and a caption under them.
AvatarAnchors AddFigure(Node& figures, const std::string& name, Vec3 place, const char* caption) {
    Node& stand = figures.AddChild(name).SetLocalPosition(place).SetLocalScale(FigureScale);
    // The label hangs from the stand and not from the figure, so the figure's half turn does not
    // turn the caption away from the user.
    Node& label = Kit::Panel(stand.AddChild("Label").SetLocalPosition({0, -0.78f, 0}), "Label",
                             {.size = {300, 0}, .metresPerUnit = 0.0014f, .padding = 10});
    Kit::Caption(label, "Caption", caption, {.align = Align::Center, .color = Theme::TextMuted});
    // It faces the user, who reads the menu from -z.
    Node& figure = stand.AddChild("Figure").SetLocalEulerAngles({0, 180, 0});
    return AddAvatarAnchors(figure.AddChild("Head"), figure.AddChild("Body"));
}

// One row to step through a kind of part, with a column for its palettes right below. A part with
// a single set of colours, such as hair, leaves the secondary list and label empty; the clothes
// use both, for jacket and shirt.
AvatarCreatorUI::AvatarSwitchPanelSettings AddStepper(Node& page, const std::string& name, const char* caption,
                                                      std::vector<Color> primary, std::string primaryLabel = {},
                                                      std::vector<Color> secondary = {},
                                                      std::string secondaryLabel = {}) {
    Node& row = Kit::Row(page, name);
    Kit::Caption(row, "Caption", caption, {.flex = 1});
    // The members are initialised in the order written, which sets the keys' order in the row:
    // previous, next, colours. The palette column is added to the page and not to the row, and so
    // comes under it.
    AvatarCreatorUI::AvatarSwitchPanelSettings panel{
        .DecreaseButton =
            Kit::MenuButton(row, "Previous " + name, {.icon = "chevron_left", .shape = Kit::KeyShape::Compact}),
        .IncreaseButton =
            Kit::MenuButton(row, "Next " + name, {.icon = "chevron_right", .shape = Kit::KeyShape::Compact}),
        .ColoursToggle = Kit::MenuToggle(row, name + " colours", {.icon = "palette", .shape = Kit::KeyShape::Compact}),
        .ColourPickerContainer = Kit::Column(page, name + " palettes"),
        .PrimaryLabel = std::move(primaryLabel),
        .PrimaryColours = std::move(primary),
        .SecondaryLabel = std::move(secondaryLabel),
        .SecondatyColours = std::move(secondary),
    };
    return panel;
}

// Template for one colour of a palette. `box` must be a node made by `AddPalette`, since the
// "Swatches" child is looked up by name and used without a check.
Views::UI::InteractiveMenuButton& AddSwatch(Node& box, Color colour) {
    Node& swatches = *box.FindChild("Swatches");
    // The count before adding gives the number: in an empty row the first is "Swatch 1", the next
    // "Swatch 2".
    const int index = int(swatches.ChildCount());
    const Kit::KeyParts parts(swatches, "Swatch " + std::to_string(index + 1),
                              {.shape = Kit::KeyShape::Compact, .size = Vec2(46)});
    Kit::IconImage(*parts.node, "circle", 30, colour);
    return parts.Add<Views::UI::InteractiveMenuButton>(parts.ButtonSetup());
}

/// The label to the left, and the swatches in a row.
ColourPicker& AddPalette(Node& container) {
    Node& box = Kit::Row(container, "Palette", {.spacing = 8});
    // The text stays blank here. Its fixed width of 92 lets the swatches of two palettes begin at
    // the same place, however long their labels are.
    Ui::Text& label = Kit::Caption(box, "Label", Kit::Literal(""),
                                   {.fontSize = Theme::SmallSize, .color = Theme::TextMuted, .size = {92, 0}});
    Kit::Row(box, "Swatches", {.spacing = 4});
    // Takes up the rest of the row, so that the swatches stay next to the label.
    Kit::Spacer(box);
    return box.Add<ColourPicker>(label);
}

} // namespace

void AddAvatarCreator(Node& page, Node& furniture, const Ref<Node>& showpiece, Presenters::StartMenuWiring& menu) {
    const AvatarLibrary& library = AvatarParts();

    // One parent for both figures and their rigs, so that a single switch shows or hides them all.
    Node& figures = furniture.AddChild("Avatar figures");
    const AvatarAnchors preview = AddFigure(figures, "Preview", PreviewPlace, "Avatar_Preview");
    // The rig is a sibling of the stand, and is tied to it only through the anchors.
    auto& previewRig = AddAvatarRig(figures.AddChild("Preview rig"), preview);
    const AvatarAnchors mirror = AddFigure(figures, "Looking glass", MirrorPlace, "Avatar_Seen");
    auto& mirrorRig = AddAvatarRig(figures.AddChild("Looking glass rig"), mirror);
    // Moves the mirror's head anchor; the behaviour below then takes the body along. The preview
    // has neither, so its anchors stay where they were put.
    figures.Add<AvatarMirrorHandler>({.mirrorTransform = mirror.head});
    // Its body follows its head as a member's does in a room, at the same pace.
    figures.Add<CustomAvatarBodyBehaviour>(
        {.transformToFollow = mirror.head, .bodyTransform = mirror.body, .speed = 10});
    // Hidden until the page is opened. The creator UI gets this node below, along with the
    // showpiece that it replaces.
    figures.SetActive(false);

    auto& creator = page.Add<AvatarCreator>(
        {.avatarContainer = previewRig, .avatarSettings = library.settings, .avatarModelContainer = library.parts});

    Node& sexes = Kit::Row(page, "Figure");
    auto& group = Kit::ToggleGroup(sexes, false);
    // Both toggles share this look and its group, and neither can be switched off by pressing it
    // again, so a choice once made can only be changed for the other.
    const Kit::ToggleLook sex{.group = group, .allowUserSwitchOff = false};
    auto& female = Kit::MenuToggle(sexes, "Woman", {.icon = "woman", .caption = "Avatar_Female", .flex = 1}, sex);
    auto& male = Kit::MenuToggle(sexes, "Man", {.icon = "man", .caption = "Avatar_Male", .flex = 1}, sex);

    // The three steppers add their rows to the page as they are evaluated: hair, face, clothes.
    // Reordering these members would reorder the page.
    AvatarCreatorUI::UISettings settings{
        .FemaleToggle = female,
        .MaleToggle = male,
        .Hairstyles = AddStepper(page, "Hair", "Avatar_Hair", library.hairColours, "Avatar_HairColour"),
        .Heads = AddStepper(page, "Face", "Avatar_Face", library.skinColours, "Avatar_Skin"),
        .Bodies = AddStepper(page, "Clothes", "Avatar_Body", library.jacketColours, "Avatar_Jacket",
                             library.shirtColours, "Avatar_Shirt"),
        .ColourButtonTemplate = AddSwatch,
        .ColourPickerTemplate = AddPalette,
        .NameInputField = menu.playerNameInput,
        .ConfirmationButton = menu.avatarConfirmationButton,
    };
    // Also kept in the wiring, through which the menu's presenter reaches the creator.
    menu.avatarCreatorUI = page.Add<AvatarCreatorUI>({
        .avatarCreator = creator,
        .settings = std::move(settings),
        .figures = figures,
        .aside = showpiece,
        .stored = mirrorRig,
    });
}

} // namespace Scenes
