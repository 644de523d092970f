/*
 * Builds the two flat screens of an observer: the lobby, which lists rooms, and the screen inside
 * a room, which stands over the teacher's view. Both start from the same canvas helper and are put
 * together as trees of nodes, from the outermost inwards. The components that drive a screen are
 * added after the parts they refer to, since each takes references to its texts, keys and panels
 * when it is set up. Texts that change while the program runs start empty. All measures are in
 * canvas units on a screen 720 high.
 */
#include "scenes/observer/observer_screens.h"

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/layout_group.h"
#include "foundation/localization/localization_manager.h"
#include "mobile/input/touch_ui_input.h"
#include "rooms/matchmaking/matchmaking_ui.h"
#include "scenes/network/network_node.h"
#include "scenes/theme.h"
#include "vr_rooms/scene_utilities/log_message_overlay.h"
#include "vr_rooms/screen_ui/loading_sprite_animation.h"
#include "vr_rooms/screen_ui/observer_matchmaker_view.h"
#include "vr_rooms/screen_ui/observer_ui_manager.h"
#include "vr_rooms/screen_ui/observer_ui_presenter.h"

using namespace Engine;

namespace Scenes {
namespace {

// The canvas scales by this height and the panel's positions are worked out from it, so both must
// keep using the one constant.
constexpr float ReferenceHeight = 720;
/// The information panel hangs from the top: hidden below the screen, or standing under the labels, and reaching down
/// past the bottom bar (80 high), which its description keeps clear of.
constexpr float InfoPanelHeight = 560, InfoPanelOff = -ReferenceHeight, InfoPanelMiddle = -116;
// How much shorter the description's view is than the panel, so that it ends at the bottom bar
// when the panel stands in the middle. Here 560 - 640 + 116 + 12 = 48: the view is 512 high and
// starts 12 below the panel's top, so it ends 116 + 12 + 512 = 640 below the top of the screen,
// which is 80 above its bottom.
constexpr float MaskOffsetAtMiddle = InfoPanelHeight - (ReferenceHeight - 80) - InfoPanelMiddle + 12;

/// Dark towards the edges that the panels stand on, and clear where the teacher's view shows: upright at the top and
/// the bottom, held across at the sides as well.
std::shared_ptr<Texture> Vignette(bool across) {
    // Small is enough, since the picture is a smooth gradient that is stretched over the whole
    // screen.
    constexpr int Size = 64;
    constexpr Color Shade = Color::Hex(0x0b0e14);
    Bytes texels;
    // Four bytes for each texel, in the order red, green, blue, alpha, row after row.
    texels.reserve(Size * Size * 4);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // Distance from the middle, 0 to 1 on each axis, taken at the texel's centre so that
            // both halves mirror each other: x = 0 and x = 63 both give 0.984, x = 31 and x = 32
            // both give 0.016.
            const float u = std::abs(2 * (x + 0.5f) / Size - 1), v = std::abs(2 * (y + 0.5f) / Size - 1);
            // Across, the larger distance counts, and the factor 0.9 keeps the top and bottom a
            // little lighter than the sides: the outermost row alone gives 0.886 and an alpha of
            // about 0.56, the outermost column 0.984 and about 0.70.
            const float edge = across ? std::max(u, 0.9f * v) : v;
            // Clear up to 0.6 of the way out, then rising smoothly to at most 0.7, so the view
            // stays faintly visible even at the very edge.
            const float alpha = 0.7f * glm::smoothstep(0.6f, 1.f, edge);
            // Rounds before the cast, which alone would cut the fraction off: an alpha of 0.6969
            // becomes 178, not 177.
            for (const float channel : {Shade.r, Shade.g, Shade.b, alpha})
                texels.push_back(std::uint8_t(std::lround(255 * channel)));
        }
    return std::make_shared<Texture>(Texture::Setup{.width = Size, .height = Size}, std::move(texels));
}

// The root of a screen. The touch input sits on the same node as the canvas.
Node& AddScreen(Scene& scene, const char* name) {
    Node& screen = scene.AddNode(name);
    screen.Add<Ui::Canvas>({.screenSpace = true, .referenceHeight = ReferenceHeight});
    screen.Add<Mobile::TouchUiInput>();
    return screen;
}

// Returns the text component rather than its node, so that callers can hand it to whatever fills
// it in later.
Ui::Text& AddText(Node& parent, std::string name, const Ui::Placement& placement, std::string text, float size,
                  Color color = Theme::Text, Align align = Align::Left) {
    return Ui::AddRect(parent, std::move(name), placement)
        .Add<Ui::Text>(
            {.text = std::move(text), .style = {.size = size, .align = align, .minSize = 10}, .color = color});
}

/// A rounded key with a caption.
Ui::Button& AddKey(Node& parent, std::string name, const Ui::Placement& placement, std::string caption,
                   Color face = Theme::AccentDeep) {
    Node& node = Ui::AddRect(parent, std::move(name), placement);
    // The face both takes the pointer and serves as the button's target graphic, so it has to
    // exist before the button.
    auto& image = node.Add<Ui::Image>({.color = face, .radius = 16, .raycastTarget = true});
    auto& button = node.Add<Ui::Button>({.targetGraphic = image});
    AddText(node, "Caption", Ui::Placement::Fill(Ui::Padding(10, 4)), std::move(caption), 16, Theme::Text,
            Align::Center);
    return button;
}

// Makes one row of the room list; the matchmaker's view gets this function as its template. Name
// and number of users start empty, and the returned fields are the handles for filling them. The
// name stops 200 short of the right edge, because the count reaches 185 in from it and the key 99.
Screen::UI::ServerField AddRoomRow(Node& content) {
    Node& row = Ui::AddRect(content, "Room", {.size = {0, 52}});
    row.Add<Ui::Image>({.color = Theme::Panel.WithAlpha(0.9f), .radius = 12});
    return Screen::UI::ServerField({
        .nameText = AddText(row, "Name", Ui::Placement::Fill(Ui::Padding(18, 200, 6, 6)), "", 18),
        .usersText = AddText(row, "Players",
                             {.size = {70, 40}, .position = {-150, 0}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}},
                             "", 16, Theme::TextMuted, Align::Right),
        .button = AddKey(row, "Watch",
                         {.size = {90, 38}, .position = {-54, 0}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}},
                         Localization::Translate("Observer_Watch")),
    });
}

} // namespace

// Sets the network up for watching before it builds the lobby. The manager may already be there
// with the settings of an earlier scene, which is why the fields that matter here are written each
// time.
void BuildObserverScene(Scene& scene) {
    // Leaving a room, or failing to enter one, comes back here.
    Net::Settings& settings = EnsureNetworkManager().GetSettings();
    // Emptied rather than left alone, so that no room scene or player template set elsewhere
    // carries over to an observer.
    settings.roomScene.clear();
    settings.playerTemplate.clear();
    settings.offlineScene = ObserverSceneName;
    scene.AddNode("Main Camera").Add<Camera>({.background = Color::Hex(0x0b0e14), .skybox = false});

    Node& screen = AddScreen(scene, "Observer screen");
    Node& page = Ui::AddRect(screen, "Page", {.size = {560, 600}});
    page.Add<Ui::Image>({.color = Theme::Panel.WithAlpha(0.6f), .radius = 20});
    AddText(page, "Title",
            {.size = {-48, 48}, .position = {0, -24}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}},
            "Osmira", 34);
    AddText(page, "Subtitle",
            {.size = {-48, 30}, .position = {0, -74}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}},
            Localization::Translate("Observer_Subtitle"), 18, Theme::TextMuted);

    // The margins of 120 keep the list clear of its neighbours: the subtitle ends 74 + 30 = 104
    // below the page's top, and the notice 20 + 96 = 116 above its bottom.
    Node& connection = Ui::AddRect(page, "Connection panel", Ui::Placement::Fill(Ui::Padding(24, 24, 120, 120)));
    Ui::Text& none = AddText(connection, "No rooms", Ui::Placement::Fill(), "", 18, Theme::TextMuted, Align::Center);
    Node& rows = Ui::AddRect(connection, "Rooms", Ui::Placement::Fill());
    rows.Add<Ui::LinearLayout>(Ui::LinearLayout::Setup{.vertical = true, .spacing = 8, .align = Align::Top});

    // Shares the middle of the page with the room list; the view below gets both, along with the
    // spinner and the status line.
    Node& progress = Ui::AddRect(page, "Progress", {.size = {300, 140}, .position = {0, -40}});
    Node& spinner = Ui::AddRect(progress, "Waiting", {.size = {56, 56}, .position = {0, 30}});
    spinner.Add<Ui::Image>({.color = Theme::Accent, .radius = 28});
    Ui::Text& status =
        AddText(progress, "Status", {.size = {300, 30}, .position = {0, -30}}, "", 18, Theme::Text, Align::Center);

    // The view, the matchmaking and the lobby are added in this order because each is set up with
    // a reference to the one before.
    auto& view = page.Add<Screen::UI::ObserverMatchmakerView>({
        .text = status,
        .loadingSpriteAnimation = spinner.Add<Screen::UI::LoadingSpriteAnimation>(),
        .content = rows,
        .serverFieldTemplate = AddRoomRow,
        .connectionPanel = connection,
        .noServersFoundText = none,
    });
    auto& ui = page.Add<Networking::Matchmaking::MatchmakingUi>({.view = view});
    Ui::Text& notice =
        AddText(page, "Notice",
                {.size = {-48, 96}, .position = {0, 20}, .anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}},
                "", 16, Theme::Text, Align::Center);
    page.Add<Screen::UI::ObserverLobby>({.matchmakingUi = ui, .domainId = "osmira", .notice = notice});

    // Whoever tries a school's set-up out sees what the program says, without a terminal.
    if (World::Current().IsDevelopment()) {
        // Covers the lowest three tenths of the screen, 216 units, with a margin of 16 at either
        // side.
        Ui::Text& log =
            AddText(screen, "Log", {.size = {-32, 0}, .anchorMin = {0, 0}, .anchorMax = {1, 0.3f}, .pivot = {0.5f, 0}},
                    "", 12, Theme::TextMuted);
        screen.Add<LogMessageOverlay>(log);
    }
}

// Builds the panels once, under the upright area, and gives the manager both areas together with
// the panels. The presenter gets the positions between which the panels move.
void AddObserverScreen(Scene& scene) {
    Node& screen = AddScreen(scene, "Observer screen");
    Node& back = Ui::AddRect(screen, "Background", Ui::Placement::Fill());
    auto& picture = back.Add<Ui::Image>({.sprite = Vignette(false)});
    // The controller gets a picture for each shape of screen, while the image itself starts with
    // the upright one.
    auto& background = back.Add<Screen::UI::BackgroundImageController>({.phoneBackgroundSprite = Vignette(false),
                                                                        .tabletBackgroundSprite = Vignette(true),
                                                                        .backgroundImage = picture});
    // Held upright the panels take the whole width; held across, or in a window, a column in the middle, so that the
    // teacher's view shows beside them.
    Node& upright = Ui::AddRect(screen, "Upright area", Ui::Placement::Fill());
    // Takes the middle 72 percent of the width: on a screen 1280 units wide, about 922, with 179
    // left free at either side.
    Node& across = Ui::AddRect(screen, "Across area", {.anchorMin = {0.14f, 0}, .anchorMax = {0.86f, 1}});
    // Fills its parent, so the panels take their width from whichever area holds them.
    Node& panels = Ui::AddRect(upright, "Panels", Ui::Placement::Fill());

    // Starts 16 below the top and is 84 high, so it ends at 100 and leaves a gap of 16 above the
    // raised information panel at 116.
    Node& top = Ui::AddRect(
        panels, "Labels",
        {.size = {-32, 84}, .position = {0, -16}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
    top.Add<Ui::Image>({.color = Theme::Panel.WithAlpha(0.8f), .radius = 14});
    // Makes one line that can be longer than its place: the line grows with its text and doesn't
    // wrap, the view around it cuts it off, and the scroll view moves it sideways. Both text and
    // scroll view are returned, since the presenter needs the two.
    const auto label = [&top](std::string name, const Ui::Placement& placement, float size, Color color) {
        Node& view = Ui::AddRect(top, name + " view", placement);
        view.Add<Ui::Mask>();
        // The name is moved from only here, after the view above has used it for its own.
        Node& line = Ui::AddRect(view, std::move(name), {.size = {0, placement.size.y}, .fitWidth = true});
        auto& text = line.Add<Ui::Text>(
            {.text = "", .style = {.size = size, .align = Align::Left, .wrap = false}, .color = color});
        auto& scroll =
            view.Add<Ui::ScrollView>({.content = line.Get<Ui::RectTransform>(), .horizontal = true, .vertical = false});
        return std::pair<Ref<Ui::Text>, Ref<Ui::ScrollView>>(text, scroll);
    };
    // The offset of -40 leaves 20 free on the left and 100 on the right, where the marker reaches
    // 76 in from the edge. The two lines meet without overlapping: this one runs from 8 to 48
    // below the top, the next from 48 to 76.
    const auto [primary, primaryScroll] =
        label("Name",
              {.size = {-120, 40}, .position = {-40, -8}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}},
              24, Theme::Text);
    const auto [secondary, secondaryScroll] =
        label("Latin name",
              {.size = {-120, 28}, .position = {-40, 8}, .anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}},
              16, Theme::TextMuted);
    Node& marker =
        Ui::AddRect(top, "Description marker",
                    {.size = {64, 40}, .position = {-44, 0}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}});
    // Serves three users: it takes the pointer, is the toggle's target graphic, and goes to the
    // presenter as the label's image.
    auto& markerFace = marker.Add<Ui::Image>({.color = Theme::AccentDeep, .radius = 12, .raycastTarget = true});
    auto& toggle = marker.Add<Screen::UI::ToggleWithoutDeselect>(Ui::Toggle::Setup{.targetGraphic = markerFace});
    AddText(marker, "Caption", Ui::Placement::Fill(), Localization::Translate("Observer_Info"), 15, Theme::Text,
            Align::Center);

    // The panel rises from below; its description scrolls, clear of the bottom bar wherever the panel stands.
    Node& info = Ui::AddRect(panels, "Information panel",
                             {.size = {-32, InfoPanelHeight},
                              .position = {0, InfoPanelOff},
                              .anchorMin = {0, 1},
                              .anchorMax = {1, 1},
                              .pivot = {0.5f, 1}});
    info.Add<Ui::Image>({.color = Theme::Panel.WithAlpha(0.92f), .radius = 14});
    // Leaves 16 free on the left and 32 on the right, where the scroll bar stands. The pivot at
    // the top keeps the upper edge in place when the height changes.
    Node& mask = Ui::AddRect(info, "Description view",
                             {.size = {-48, -MaskOffsetAtMiddle},
                              .position = {-8, -12},
                              .anchorMin = {0, 0},
                              .anchorMax = {1, 1},
                              .pivot = {0.5f, 1}});
    mask.Add<Ui::Mask>();
    // Invisible, but takes the pointer, so that a drag also works where there is no text.
    mask.Add<Ui::Image>({.color = Colors::Clear, .raycastTarget = true});
    // Hangs from the top of the view and grows downwards with its text, so a description starts at
    // its first line.
    Node& content =
        Ui::AddRect(mask, "Description",
                    {.size = {0, 0}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .fitHeight = true});
    auto& detail =
        content.Add<Ui::Text>({.text = "", .style = {.size = 16, .align = Align::Left}, .color = Theme::Text});
    Node& barNode = Ui::AddRect(info, "Description bar",
                                {.size = {8, -24}, .position = {-12, 0}, .anchorMin = {1, 0}, .anchorMax = {1, 1}});
    barNode.Add<Ui::Image>({.color = Theme::Well.WithAlpha(0.5f), .radius = 4});
    // Starts fully transparent; the presenter gets the handle and the bar below.
    auto& handle = Ui::AddRect(barNode, "Handle", Ui::Placement::Fill(1))
                       .Add<Ui::Image>({.color = Colors::White.WithAlpha(0), .radius = 4});
    auto& bar = barNode.Add<Ui::ScrollBar>(
        {.targetGraphic = handle, .handle = handle.GetRectTransform(), .direction = Ui::SliderDirection::BottomToTop});
    mask.Add<Ui::ScrollView>({.content = content.Get<Ui::RectTransform>(), .verticalBar = bar});

    // Starts out of sight: its bottom edge lies 80 below the screen's and its top edge 16 below.
    // At the presenter's shown position of 16 it covers 16 to 80, which is the 80 that the
    // description's view keeps clear of.
    Node& bottom = Ui::AddRect(
        panels, "Bottom bar",
        {.size = {-32, 64}, .position = {0, -80}, .anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}});
    Ui::Button& leave = AddKey(
        bottom, "Leave", {.size = {140, 48}, .position = {-70, 0}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}},
        Localization::Translate("Observer_Leave"), Color::Hex(0x8a2f35));
    // The positions given here must agree with how the parts were anchored above. The mask's
    // offset is passed as a positive 48, while the view's own size holds it as -48.
    screen.Add<Screen::Presenters::UiPresenter>({
        .logOut = leave,
        .infoMonitorToggle = toggle,
        .labelTextPrimary = primary,
        .labelTextSecondary = secondary,
        .detailText = detail,
        .infoMonitor = info,
        .bottomPanel = bottom,
        .labelImage = markerFace,
        .bottomPanelOnPos = {0, 16},
        .infoPanelOffPos = {0, InfoPanelOff},
        .infoPanelMidPos = {0, InfoPanelMiddle},
        .infoPanelMask = mask,
        .infoPanelMaskOffset = MaskOffsetAtMiddle,
        .infoMonitorScrollBar = bar,
        .scrollBarHandle = handle,
        .labelScrollPrimary = primaryScroll,
        .labelScrollSecondary = secondaryScroll,
    });
    screen.Add<Screen::UI::ObserverUIManager>({.backgroundImageController = background,
                                               .verticalSafaArea = upright,
                                               .horizontalSaveArea = across,
                                               .infoMonitorPanel = panels,
                                               .logoutButton = leave.GetNode()});
}

} // namespace Scenes
