/*
 * Builds the whole start menu below one stand and records its parts in the presenter's wiring. A
 * plate on the right carries the masthead, one page for each panel and the back key; the showpiece
 * and the avatar figures stand to its left. The keyboard comes first, since the input fields take
 * it from the wiring, and likewise the avatar page's field and key come before the creator that
 * uses them. Showing one page and hiding another is not done here.
 */
#include "scenes/start_menu/start_menu.h"

#include "engine/render/renderer.h"
#include "foundation/services/build_settings.h"
#include "foundation/services/player_identity.h"
#include "scenes/kit/kit.h"
#include "scenes/start_menu/avatar_panel.h"
#include "scenes/start_menu/brand.h"
#include "scenes/start_menu/credits.h"
#include "scenes/start_menu/showpiece.h"
#include "vr_input/fade/quad_fader_behaviour.h"
#include "vr_rooms/matchmaking/vr_matchmaker_view.h"
#include "vr_rooms/screen_ui/loading_sprite_animation.h"

using namespace Engine;

namespace Scenes {
namespace {

using Presenters::StartMenuWiring;
using Views::UI::InteractiveMenuButton;

// In panel units. The padding leaves 620 - 64 = 556 for the content, which the fixed widths in the
// rows have to fit.
constexpr float PlateWidth = 620, Padding = 32;
/// From the middle of the view, in metres: the plate stands to the right, and the showpiece to the left.
constexpr float PlateOffset = 0.52f, ShowpieceOffset = -1.02f;

void AddMasthead(Node& plate) {
    Node& row = Kit::Row(plate, "Masthead", {.size = {0, 104}, .spacing = 20});
    AddEmblem(row, 92);
    Node& words = Kit::Column(row, "Words", {.flex = 1, .spacing = 0, .align = Align::Center});
    Kit::Caption(words, "Product", Kit::Literal(ProductName), {.fontSize = 58, .bold = true});
    Kit::Caption(words, "Tagline", "Start_Tagline", {.color = Theme::TextMuted});
    // Added to the plate and not to the row, so it runs below the masthead.
    Kit::Divider(plate);
}

// Adds a page as a column of the plate. The main and settings pages give no title and so start
// with their first key or row.
Node& AddPage(Node& plate, std::string name, const Kit::Words& title = {}) {
    Node& page = Kit::Column(plate, std::move(name));
    if (title) Kit::Caption(page, "Title", title, {.fontSize = 28, .bold = true});
    return page;
}

InteractiveMenuButton& LargeKey(Node& parent, const std::string& name, std::string icon, const char* caption,
                                float height = 72) {
    // The text is sized by the key's height: 26 at the default of 72, and 32 for one over 80.
    auto& key = Kit::MenuButton(parent, name, {.icon = std::move(icon), .caption = caption, .size = {0, height}});
    key.Text()->SetFontSize(height > 80 ? 32 : 26);
    return key;
}

/// The one key of a panel that most users want.
InteractiveMenuButton& LeadingKey(Node& parent, const std::string& name, std::string icon, const char* caption) {
    // Built from its parts, unlike the other keys, to reach the edge and the caption before the
    // button is added.
    const Kit::KeyParts parts(parent, name, {.icon = std::move(icon), .caption = caption, .size = {0, 104}});
    parts.caption->SetFontSize(32);
    parts.edge->SetColor(Theme::Accent);
    // The edge's colour is set both on the image and in the button's setup, so that the resting
    // colour the button is given agrees with what is drawn. Change the two together.
    auto setup = parts.ButtonSetup();
    setup.key.restEdgeColor = Theme::Accent;
    return parts.Add<InteractiveMenuButton>(setup);
}

void AddMainPanel(Node& plate, StartMenuWiring& menu) {
    // The page is stored in the wiring and used through it at once; the other pages are made in
    // the same way.
    Node& page = *(menu.mainPanel = AddPage(plate, "Main panel"));
    menu.singleplayerButton = LeadingKey(page, "Single user", "play_arrow", "Start_SingleUser");
    menu.multiUserButton = LargeKey(page, "Multi user", "groups", "Start_MultiUser");
    menu.tutorialButton = LargeKey(page, "Tutorial", "school", "Start_Tutorial");
    menu.settingsButton = LargeKey(page, "Settings", "settings", "Start_Settings");
    menu.creditsButton = LargeKey(page, "Credits", "info", "Start_Credits");
    // The hint takes the free width and pushes the version to the right end.
    Node& footer = Kit::Row(page, "Footer", {.size = {0, 32}});
    Kit::Caption(footer, "Hint", "Start_Hint", {.fontSize = Theme::SmallSize, .color = Theme::TextMuted, .flex = 1});
    Kit::Note(footer, "Version", Kit::Literal(Utilities::RuntimeBuildInfo::Version()), Align::Right);
}

/// A setting's name, and beside it the key that shows its value and steps to the next.
InteractiveMenuButton& Cycler(Node& page, const std::string& name, std::string_view icon, const char* caption) {
    Node& row = Kit::Row(page, name + " row");
    Kit::IconImage(row, icon, 28, Theme::TextMuted);
    Kit::Caption(row, "Caption", caption, {.flex = 1});
    // It has no caption: its text is the setting's value, which is filled in through the wiring.
    // Its 310 of the 556 units leave 246 for the icon, the setting's name and the gaps.
    auto& key = Kit::MenuButton(row, name, {.shape = Kit::KeyShape::Entry, .size = {310, 0}});
    Kit::IconImage(key.GetNode(), "chevron_right", 28, Theme::Accent);
    return key;
}

void AddSettingsPanel(Node& plate, StartMenuWiring& menu) {
    Node& page = *(menu.settingsPanel = AddPage(plate, "Settings panel"));
    menu.languageButton = Cycler(page, "Language", "translate", "Start_Language");
    menu.enviromentButton = Cycler(page, "Surroundings", "landscape", "Start_Environment");
    menu.movementButton = Cycler(page, "Movement", "directions_walk", "Start_Movement");
    // These are the texts inside the three keys, not separate ones, so the keys must be made
    // first. Writing to `languageName` changes what the language key shows.
    menu.languageName = menu.languageButton->Text();
    menu.enviromentName = menu.enviromentButton->Text();
    menu.movementName = menu.movementButton->Text();
    menu.musicSlider = Kit::Slider(page, "Music volume", {.icon = "music_note", .caption = "Start_Music"});
    menu.soundSlider = Kit::Slider(page, "Effects volume", {.icon = "volume_up", .caption = "Start_Effects"});
    menu.avatarButton = Kit::MenuButton(page, "Avatar", {.icon = "face", .caption = "Start_Avatar"});
}

// Passed to the matchmaker view as the template of a row. It returns the parts that differ from
// room to room, so that the view can fill them in.
Networking::Matchmaking::ServerField AddRoomRow(Node& content) {
    Node& row = Kit::Row(content, "Room");
    // The members are initialised in this order, which puts the name on the left, then the
    // players, then the key. The name is shown without rich text, as a room's name can hold any
    // characters.
    return {
        .name = Kit::Caption(row, "Name", Kit::Literal(""), {.flex = 1, .rich = false}),
        .players = Kit::Caption(row, "Players", Kit::Literal(""), {.color = Theme::TextMuted}),
        .button = Kit::MenuButton(row, "Join", {.icon = "login", .caption = "Rooms_Join"}),
    };
}

/// The rooms that can be joined, or why there are none; while one is joined, what is happening.
Ref<Networking::Matchmaking::VrMatchmakerView> AddRoomList(Node& join) {
    // The card holds two columns: the connection panel with the rooms and the note for an empty
    // list, and the progress with its spinner and status.
    Node& list = Kit::Card(join, "Room list", {.size = {0, 280}});
    Node& connection = Kit::Column(list, "Connection panel");
    // Starts blank, as the status below does; the view is given both texts to fill.
    Ui::Text& none = Kit::Note(connection, "No rooms", Kit::Literal(""), Align::Center);
    Node& rows = Kit::Column(connection, "Rooms");
    Node& progress = Kit::Column(list, "Progress", {.align = Align::Center});
    // The view fades out before a room is joined, and this tells what happens meanwhile: drawn after the fade.
    progress.Add<Ui::Canvas>(Ui::Canvas::Setup{.alwaysOnTop = true});
    // One later than the fader's default queue. As it is read from a default `Setup`, a fader
    // given another queue needs a change here as well.
    progress.Get<Renderer>()->SharedMaterial()->SetRenderQueue(
        Utilities::CameraFade::QuadFaderBehaviour::Setup().renderQueue + 1);
    Ui::Image& spinner = Kit::IconImage(progress, "autorenew", 56, Theme::Accent);
    Ui::Text& status = Kit::Note(progress, "Status", Kit::Literal(""), Align::Center);
    // The rows' parent and the function that makes a row are handed over together; no room is
    // added here.
    return list.Add<Networking::Matchmaking::VrMatchmakerView>({
        .text = status,
        .loadingSpriteAnimation = spinner.GetNode().Add<Screen::UI::LoadingSpriteAnimation>(),
        .content = rows,
        .serverFieldTemplate = AddRoomRow,
        .connectionPanel = connection,
        .noServersFoundText = none,
    });
}

// Makes three pages: the choice between a new room and a list, and one page for each. They are
// siblings on the plate, not nested, so each can be shown without the others.
void AddRoomPanels(Node& plate, StartMenuWiring& menu) {
    Node& choice = *(menu.multiUserPanel = AddPage(plate, "Multi user panel", "Start_MultiUser"));
    menu.openCreateRoomButton = LargeKey(choice, "New room", "add", "Start_CreateRoom");
    menu.openJoinRoomButton = LargeKey(choice, "Find room", "login", "Start_JoinRoom");

    Node& create = *(menu.createRoomPanel = AddPage(plate, "Create room panel", "Start_CreateRoom"));
    // The keyboard must already be in the wiring when the field is made.
    menu.serverNameInput =
        Kit::InputField(create, "Room name", {.keyboard = menu.keyboard, .placeholder = "Start_RoomName"});
    Node& options = Kit::Row(create, "Options");
    menu.createRoomWebToggle =
        Kit::MenuToggle(options, "Internet", {.icon = "public", .caption = "Start_Internet", .flex = 1});
    menu.serverModeToggle =
        Kit::MenuToggle(options, "By regions", {.icon = "grid_view", .caption = "Start_Locations", .flex = 1});
    // The same caption serves the key that leads to this page, the page's title and this key, so a
    // new text for it changes all three.
    menu.createRoomButton = LargeKey(create, "Create room", "check", "Start_CreateRoom");

    Node& join = *(menu.joinRoomPanel = AddPage(plate, "Join room panel", "Start_JoinRoom"));
    menu.matchmakerView = AddRoomList(join);
}

// The order matters: the creator copies the name field and the confirmation key out of the wiring,
// so both are made before it is called.
void AddAvatarPanel(Node& plate, Node& furniture, const Ref<Node>& showpiece, StartMenuWiring& menu) {
    Node& page = *(menu.avatarPanel = AddPage(plate, "Avatar panel", "Start_Avatar"));
    menu.playerNameInput =
        Kit::InputField(page, "Player name", {.keyboard = menu.keyboard, .placeholder = "Start_PlayerName"});
    // The field feeds the player's name from the first frame, so it must start with it; the creator puts the stored
    // name in its place.
    menu.playerNameInput->InputField().SetText(OsmiraUser::PlayerIdentity::Instance().LoggedUser().name);
    menu.avatarConfirmationButton =
        Kit::MenuButton(page, "Confirm avatar", {.icon = "check", .caption = "Start_Confirm"});
    // Its figures go under the furniture, beside the plate, while its rows go on this page.
    AddAvatarCreator(page, furniture, showpiece, menu);
    // After the creator's rows.
    menu.avatarConfirmationButton->GetNode().Parent()->SetSiblingIndex(page.ChildCount() - 1);
}

} // namespace

Presenters::LoginUiPresenter& AddStartMenu(Node& stand) {
    // The presenter is added first, because the credits need it and its wiring is filled in place.
    // `menu` has to stay a reference: filling a copy would leave the presenter without its parts.
    auto& presenter = stand.Add<Presenters::LoginUiPresenter>();
    StartMenuWiring& menu = presenter.Wiring();

    // Nearer and lower than the plate, like the keyboard of a desk.
    Node& desk = stand.AddChild("Desk").SetLocalPosition({0.25f, -0.58f, -1.f}).SetLocalEulerAngles({35, 0, 0});
    menu.keyboard = Kit::Keyboard(desk, "Keyboard", {.metresPerUnit = 0.0008f});
    // Hidden from the start. It hangs from the stand and not from the furniture, so hiding the
    // furniture does not affect it.
    menu.keyboard->GetNode().SetActive(false);

    // Parent of the showpiece, the plate and the avatar figures, which can thus be hidden together
    // through `meshUi`.
    Node& furniture = *(menu.meshUi = stand.AddChild("Furniture"));
    Node& showpiece = furniture.AddChild("Showpiece").SetLocalPosition({ShowpieceOffset, 0, 0});
    // If the content has no skull this node stays empty, but it exists, so the avatar page can be
    // given it in either case.
    AddShowpiece(showpiece);
    Node& plate = Kit::Panel(furniture.AddChild("Board").SetLocalPosition({PlateOffset, 0, 0}), "Plate",
                             {.size = {PlateWidth, 0}, .metresPerUnit = StartMenuMetresPerUnit, .padding = Padding});
    // The order of these calls is the order down the plate. The masthead and the back key belong
    // to no page, so hiding a page leaves them in place.
    AddMasthead(plate);
    AddMainPanel(plate, menu);
    AddSettingsPanel(plate, menu);
    AddRoomPanels(plate, menu);
    AddAvatarPanel(plate, furniture, showpiece, menu);
    menu.backButton = Kit::MenuButton(plate, "Back", {.icon = "arrow_back", .caption = "Start_Back"});

    // Under the stand and not the furniture, so that the credits can be seen while the rest is
    // hidden.
    menu.creditsScript = AddCredits(stand, presenter);
    return presenter;
}

} // namespace Scenes
