/*
 * Fills the holders of the room screens with controls and hands these to the components that run
 * them. The create screen comes first, then the list of rooms, then the users' panel, because each
 * component's setup takes references to controls that must already exist. Rows are not built here:
 * AddRoomRow and AddUserRow are passed on as functions, one for the rooms and one for the users.
 * Four holders are needed for anything beyond the keys' binding, while the users' panel is
 * optional.
 */
#include "scenes/mobile/room_screens.h"

#include "engine/reactive/frame_streams.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/localization_manager.h"
#include "mobile_ui/presenters/room_controls_binding.h"
#include "mobile_ui/ui/connected_users_panel.h"
#include "mobile_ui/ui/mobile_matchmaker_view.h"
#include "mobile_ui/ui/mobile_multiplayer_ui.h"
#include "scenes/mobile/screen_kit.h"

using namespace Engine;
namespace SK = Scenes::ScreenKit;

namespace Scenes {
namespace {

// Rooms and users share the row height; a control 64 high in a row of 84 leaves 10 above and
// below.
constexpr float RowHeight = 84, FontSize = 26;
/// In characters; a room keeps no more than 64 bytes of a member's name.
constexpr std::size_t PlayerNameLimit = 32;

// Takes finished words: unlike the kit's Label it neither translates nor attaches a localization
// component, so callers translate first, as NameField does for its hint.
Ui::Text& Line(Node& parent, const std::string& name, std::string text, Ui::Placement placement,
               Color color = Theme::Text, Align align = Align::Left) {
    return Ui::AddRect(parent, name, placement)
        .Add<Ui::Text>({.text = std::move(text),
                        .style = {.size = FontSize, .align = align, .overflow = TextOverflow::Ellipsis, .minSize = 14},
                        .color = color});
}

/// A field that a name is typed into, with its hint while empty.
Ui::InputField& NameField(Node& parent, const std::string& name, const char* hintKey, std::size_t characterLimit) {
    Node& field = Ui::AddRect(parent, name, {.size = {0, 84}});
    auto& face = SK::AddPlate(field, SK::KeyFace, 18);
    // The hint and the typed text are both children of this masked window, so a name longer than
    // the field is cut at the inset and does not run over the plate's rim.
    Node& window = Ui::AddRect(field, "Window", Ui::Placement::Fill(Ui::Padding(24, 6)));
    window.Add<Ui::Mask>();
    Ui::Text& hint =
        Line(window, "Placeholder", Localization::Translate(hintKey), Ui::Placement::Fill(), Theme::TextMuted);
    Ui::Text& typed = Line(window, "Text", "", Ui::Placement::Fill());
    return field.Add<Ui::InputField>(
        {.targetGraphic = face, .label = typed, .placeholder = hint, .characterLimit = characterLimit});
}

/// The user's name, which the others in a room see, just under the screen's title.
Ui::InputField& PlayerNameField(Node& screen) {
    // As an example, 32 letters of two bytes each in UTF-8 come to exactly the 64 bytes that a
    // room keeps.
    Ui::InputField& field = NameField(screen, "Player name", "Start_PlayerName", PlayerNameLimit);
    // A new node goes to the end of its siblings, so the field is moved to index 1, behind the
    // first child. The title must therefore already be the screen's first child when this runs.
    field.GetNode().SetSiblingIndex(1);
    return field;
}

// The texts start empty and are reached through the returned parts. The name ends 300 before the
// row's right edge; the count, 90 wide and placed 200 from that edge, reaches at most 290 in, so
// the two cannot overlap.
Mobile::UI::RoomRow AddRoomRow(Node& content) {
    Node& row = SK::PlateRect(content, "Room", {.size = {0, RowHeight}}, SK::KeyFace, 18);
    return {.nameText = Line(row, "Name", "", Ui::Placement::Fill(Ui::Padding(24, 300, 6, 6))),
            .usersText = Line(row, "Players", "",
                              {.size = {90, 60}, .position = {-200, 0}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}},
                              Theme::TextMuted, Align::Right),
            .button = SK::Button(row, "Join", {.caption = "Rooms_Join", .size = {140, 64}, .fontSize = 24})};
}

// Laid out by hand from both edges: the number takes 20 to 76, and the name starts at 96. At the
// right the toggle takes 16 to 112, and the name ends at 130. Changing one width means changing
// the name's padding too.
Mobile::UI::ConnectedUserField& AddUserRow(Node& content) {
    Node& row = SK::PlateRect(content, "User", {.size = {0, RowHeight}}, SK::KeyFace, 18);
    Ui::Text& order = Line(
        row, "Number", "",
        {.size = {56, 60}, .position = {20, 0}, .anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}},
        Theme::TextMuted, Align::Right);
    Ui::Text& name = Line(row, "Name", "", Ui::Placement::Fill(Ui::Padding(96, 130, 6, 6)));
    Ui::Toggle& heard = SK::Toggle(row, "Heard", {.icon = "volume_up", .size = {96, 64}, .iconSize = 36}, true);
    // The kit gives a key only a size, but this row has no layout to put it in place, so it is
    // pinned here to the right edge by its own right side.
    heard.GetNode().Get<Ui::RectTransform>()->SetPlacement(
        {.size = {96, 64}, .position = {-16, 0}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {1, 0.5f}});
    return row.Add<Mobile::UI::ConnectedUserField>({.orderText = order, .nameText = name, .muteToggle = heard});
}

} // namespace

void AddRoomScreens(Node& root, const Mobile::Presenters::MobileUiTemplate& ui, Mobile::Presenters::UiMode /*mode*/) {
    // Added before the check below, so the binding is there even when the screens cannot be built.
    root.Add<Mobile::Presenters::RoomControlsBinding>();
    const auto& objects = ui.roomObjects;
    // One missing holder ends the whole build, the users' panel included.
    if (!objects.loginUi || !objects.createRoom || !objects.joinRoom || !objects.matchmakingUi) return;

    Ui::InputField& createPlayerName = PlayerNameField(*objects.createRoom);
    Ui::InputField& name = NameField(*objects.createRoom, "Room name", "Start_RoomName", 40);
    Ui::InputField& joinPlayerName = PlayerNameField(*objects.joinRoom);
    auto& create = SK::WideButton(*objects.createRoom, "Create", "add_circle", "Start_CreateRoom", 84);
    // The button is returned without its key's parts, so the face is looked up on the button's own
    // node.
    if (const auto face = create.GetNode().Get<Ui::Image>()) face->SetColor(Theme::AccentDeep);

    // Why the list is empty stands where its rooms would, under the screen's title.
    Node& list = *objects.matchmakingUi;
    Ui::Text& none =
        Line(list, "No rooms", "", {.size = {0, 60}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}},
             Theme::TextMuted, Align::TopLeft);
    Ui::ScrollView& rows = Kit::ScrollList(list, "Rooms", {.spacing = 12});
    // The list starts 70 down, which leaves 10 between it and the 60 high text at the top.
    rows.GetNode().Get<Ui::RectTransform>()->SetPlacement(Ui::Placement::Fill(Ui::Padding(0, 0, 70, 0)));
    auto& view = list.Add<Mobile::UI::MobileMatchmakerView>(
        {.content = rows.Content().GetNode(), .roomRowTemplate = AddRoomRow, .noRoomsText = none});
    // On the join screen itself, which the back key hides with the list.
    auto& matchmaking = objects.joinRoom->Add<::Networking::Matchmaking::MatchmakingUi>({.view = view});
    // Comes after both screens, since it joins their fields, the create key and the matchmaking
    // component made above.
    objects.loginUi->Add<Mobile::UI::MobileMultiplayerUi>({.matchmakingUi = matchmaking,
                                                           .roomNameText = name,
                                                           .createPlayerNameText = createPlayerName,
                                                           .joinPlayerNameText = joinPlayerName,
                                                           .createRoomPanel = objects.createRoom,
                                                           .joinRoomPanel = objects.joinRoom,
                                                           .backButton = ui.roomButtons.backButton,
                                                           .createServerButton = create});

    if (Node* panel = objects.connectedUsersPanel.Get()) {
        // The panel must already have a child, and the first one must be the column: front() on an
        // empty list is undefined.
        Node& column = *panel->Children().front();
        Ui::Text& alone =
            Line(column, "Alone", Localization::Translate("Rooms_NoOthers"), {.size = {0, 50}}, Theme::TextMuted);
        Ui::ScrollView& users = Kit::ScrollList(column, "Users", {.flex = 1, .spacing = 10});
        auto& close = SK::WideButton(column, "Close", "close", "Mobile_Close", 72);
        auto& usersPanel =
            panel->Add<Mobile::UI::ConnectedUsersPanel>({.connectedUserFieldTemplate = AddUserRow,
                                                         .connectedUsersListContent = users.Content().GetNode(),
                                                         .closeButton = close});
        // Said while nobody else is listed.
        Watch(usersPanel,
              [content = Ref<Node>(users.Content().GetNode())] { return content && content->Children().empty(); })
            .Subscribe([alone = Ref(alone)](bool empty) {
                // The text is held by a Ref and checked, as it may be gone before the panel that
                // owns the subscription. If the list's content is gone, the watch yields false and
                // the line is hidden.
                if (alone) alone->GetNode().SetActive(empty);
            })
            .AddTo(usersPanel.Disposable());
    }
}

} // namespace Scenes
