#include "scenes/observer/observer_screens.h"

#include "engine/render/camera.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/layout_group.h"
#include "foundation/localization/localization_manager.h"
#include "mobile/input/touch_ui_input.h"
#include "rooms/matchmaking/matchmaking_ui.h"
#include "rooms/scene_utilities/log_message_overlay.h"
#include "rooms/screen_ui/loading_sprite_animation.h"
#include "rooms/screen_ui/observer_matchmaker_view.h"
#include "rooms/screen_ui/observer_ui_presenter.h"
#include "scenes/network/network_node.h"
#include "scenes/theme.h"

using namespace Engine;

namespace Scenes {
namespace {

constexpr float ReferenceHeight = 720;

Node& AddScreen(Scene& scene, const char* name) {
    Node& screen = scene.AddNode(name);
    screen.Add<Ui::Canvas>({.screenSpace = true, .referenceHeight = ReferenceHeight});
    screen.Add<Mobile::TouchUiInput>();
    return screen;
}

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
    auto& image = node.Add<Ui::Image>({.color = face, .radius = 16, .raycastTarget = true});
    auto& button = node.Add<Ui::Button>({.targetGraphic = image});
    AddText(node, "Caption", Ui::Placement::Fill(Ui::Padding(10, 4)), std::move(caption), 16, Theme::Text,
            Align::Center);
    return button;
}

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

void BuildObserverScene(Scene& scene) {
    // Leaving a room, or failing to enter one, comes back here.
    Net::Settings& settings = EnsureNetworkManager().GetSettings();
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

    Node& connection = Ui::AddRect(page, "Connection panel", Ui::Placement::Fill(Ui::Padding(24, 24, 120, 24)));
    Ui::Text& none = AddText(connection, "No rooms", Ui::Placement::Fill(), "", 18, Theme::TextMuted, Align::Center);
    Node& rows = Ui::AddRect(connection, "Rooms", Ui::Placement::Fill());
    rows.Add<Ui::LinearLayout>(Ui::LinearLayout::Setup{.vertical = true, .spacing = 8, .align = Align::Top});

    Node& progress = Ui::AddRect(page, "Progress", {.size = {300, 140}, .position = {0, -40}});
    Node& spinner = Ui::AddRect(progress, "Waiting", {.size = {56, 56}, .position = {0, 30}});
    spinner.Add<Ui::Image>({.color = Theme::Accent, .radius = 28});
    Ui::Text& status =
        AddText(progress, "Status", {.size = {300, 30}, .position = {0, -30}}, "", 18, Theme::Text, Align::Center);

    auto& view = page.Add<Screen::UI::ObserverMatchmakerView>({
        .text = status,
        .loadingSpriteAnimation = spinner.Add<Screen::UI::LoadingSpriteAnimation>(),
        .content = rows,
        .serverFieldTemplate = AddRoomRow,
        .connectionPanel = connection,
        .noServersFoundText = none,
    });
    auto& ui = page.Add<Networking::Matchmaking::MatchmakingUi>({.view = view});
    page.Add<Screen::UI::ObserverLobby>({.matchmakingUi = ui, .domainId = "osmira"});

    // Whoever tries a school's set-up out sees what the program says, without a terminal.
    if (World::Current().IsDevelopment()) {
        Ui::Text& log =
            AddText(screen, "Log", {.size = {-32, 0}, .anchorMin = {0, 0}, .anchorMax = {1, 0.3f}, .pivot = {0.5f, 0}},
                    "", 12, Theme::TextMuted);
        screen.Add<LogMessageOverlay>(log);
    }
}

void AddObserverScreen(Scene& scene) {
    Node& screen = AddScreen(scene, "Observer screen");
    Node& top = Ui::AddRect(
        screen, "Labels",
        {.size = {-32, 84}, .position = {0, -16}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
    top.Add<Ui::Image>({.color = Theme::Panel.WithAlpha(0.8f), .radius = 14});
    Ui::Text& primary = AddText(
        top, "Name",
        {.size = {-120, 40}, .position = {-40, -8}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}}, "",
        24);
    Ui::Text& secondary = AddText(
        top, "Latin name",
        {.size = {-120, 28}, .position = {-40, 8}, .anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}}, "",
        16, Theme::TextMuted);
    Node& marker =
        Ui::AddRect(top, "Description marker",
                    {.size = {64, 40}, .position = {-44, 0}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}});
    auto& markerFace = marker.Add<Ui::Image>({.color = Theme::AccentDeep, .radius = 12, .raycastTarget = true});
    auto& toggle = marker.Add<Ui::Toggle>({.targetGraphic = markerFace});
    AddText(marker, "Caption", Ui::Placement::Fill(), Localization::Translate("Observer_Info"), 15, Theme::Text,
            Align::Center);

    Node& info = Ui::AddRect(
        screen, "Information panel",
        {.size = {-32, 300}, .position = {0, -550}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
    info.Add<Ui::Image>({.color = Theme::Panel.WithAlpha(0.92f), .radius = 14});
    Ui::Text& detail = AddText(info, "Description", Ui::Placement::Fill(Ui::Padding(16)), "", 16);

    Node& bottom = Ui::AddRect(
        screen, "Bottom bar",
        {.size = {-32, 64}, .position = {0, -80}, .anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}});
    Ui::Button& leave = AddKey(
        bottom, "Leave", {.size = {140, 48}, .position = {-70, 0}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}},
        Localization::Translate("Observer_Leave"), Color::Hex(0x8a2f35));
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
        .infoPanelOffPos = {0, -ReferenceHeight},
        .infoPanelMidPos = {0, -116},
    });
}

} // namespace Scenes
