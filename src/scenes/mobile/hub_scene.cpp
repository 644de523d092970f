/*
 * Builds the start screen: a plain camera, and a canvas with one centred column of emblem, texts
 * and keys. The keys all lead to the same scene. A room key first leaves its wanted screen in the
 * RoomScreenRequest service, which carries the choice across the scene change.
 */
#include "scenes/mobile/hub_scene.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/text/font.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/layout_group.h"
#include "foundation/localization/localized_text.h"
#include "foundation/services/build_settings.h"
#include "mobile/input/touch_ui_input.h"
#include "mobile_ui/presenters/room_controls_binding.h"
#include "scenes/mobile/main_ar_scene.h"
#include "scenes/start_menu/brand.h"
#include "scenes/theme.h"

using namespace Engine;

namespace Scenes {
namespace {

constexpr Color Background = Color::Hex(0x1d232c);
constexpr float ColumnWidth = 300, KeyHeight = 56;

// The line's height and its smallest text size follow from size: at 44 the line is 66 high and the
// text may shrink to 26.4.
Ui::Text& AddLine(Node& parent, const std::string& name, float size, Color color, bool bold = false) {
    return Ui::AddRect(parent, name, {.size = {0, size * 1.5f}})
        .Add<Ui::Text>(
            {.style = {.size = size, .bold = bold, .align = Align::Center, .minSize = size * 0.6f}, .color = color});
}

} // namespace

Ui::Button& AddHubKey(Node& keys, const std::string& name, std::string_view icon, const std::string& caption) {
    // Read before the key is added, because afterwards the list of children is no longer empty.
    // The order of the calls therefore decides which key gets the accent colour.
    const bool leading = keys.Children().empty();
    Node& key = Ui::AddRect(keys, name, {.size = {0, KeyHeight}});
    // A radius of half the height, 28 of 56, gives the key fully round ends. The image takes the
    // taps for the whole key, and the button uses it as its target graphic.
    auto& face = key.Add<Ui::Image>(
        {.color = leading ? Theme::AccentDeep : Theme::KeyFace, .radius = KeyHeight / 2, .raycastTarget = true});
    Node& row = Ui::AddRect(key, "Row", Ui::Placement::Fill(Ui::Padding(20, 0)));
    row.Add<Ui::LinearLayout>({.spacing = 12});
    Ui::AddRect(row, "Icon", {.size = Vec2(26)}).Add<Ui::Image>({.color = Theme::Text, .sprite = Icon(icon)});
    Node& text = Ui::AddRect(row, "Caption", {.flex = 1});
    text.Add<Ui::Text>({.style = {.size = 19, .align = Align::Left, .minSize = 12}, .color = Theme::Text});
    text.Add<Localization::LocalizedText>(caption);
    return key.Add<Ui::Button>({.targetGraphic = face});
}

void BuildHubScene(Scene& scene) {
    scene.AddNode("Main Camera").Add<Camera>({.background = Background, .skybox = false});

    Node& screen = scene.AddNode("Hub");
    screen.Add<Ui::Canvas>({.screenSpace = true, .referenceHeight = 720});
    screen.Add<Mobile::TouchUiInput>();
    // The contents need 479.5 of the 560: 120 for the emblem, 66 and 25.5 for the lines, 36 for
    // the gap, 192 for three keys with their spacing, and 40 between the five parts. A fourth key
    // would add 68 and still fit.
    Node& column = Ui::AddRect(screen, "Column", {.size = {ColumnWidth, 560}});
    column.Add<Ui::LinearLayout>({.vertical = true, .spacing = 10, .align = Align::Center});

    Node& emblem = Ui::AddRect(column, "Masthead", {.size = {0, 120}});
    AddEmblem(emblem, 112);
    // The product's name is set as it stands, while the edition's line goes through a localization
    // key.
    AddLine(column, "Product", 44, Theme::Text, true).SetText(ProductName);
    AddLine(column, "Edition", 17, Theme::TextMuted).GetNode().Add<Localization::LocalizedText>("Hub_Edition");
    Ui::AddRect(column, "Gap", {.size = {0, 36}});

    Node& keys = Ui::AddRect(column, "Keys", {.fitHeight = true});
    keys.Add<Ui::LinearLayout>({.vertical = true, .spacing = 12});
    AddHubKey(keys, "Single user", "play_arrow", "Start_SingleUser")
        .Clicked()
        .Subscribe([] { World::Current().LoadScene(MobileSceneName); })
        .AddTo(keys.Disposable());
    // The room keys open the body with that room screen over it, which the interface shows once it is there.
    using Request = Mobile::Presenters::RoomScreenRequest;
    for (const auto& [name, icon, caption, screen] :
         {std::tuple{"Create room", "add", "Mobile_CreateRoom", Request::Screen::Create},
          std::tuple{"Join room", "groups", "Mobile_JoinRoom", Request::Screen::Join}})
        AddHubKey(keys, name, icon, caption)
            .Clicked()
            .Subscribe([screen] {
                // The request has to be written before the load, so that the new scene can find
                // it. screen is captured by value, since the tuples end with the loop.
                Service<Request>().screen = screen;
                World::Current().LoadScene(MobileSceneName);
            })
            .AddTo(keys.Disposable());

    // Placed on the screen and not in the column, so it keeps to the bottom edge whatever the
    // column holds.
    Ui::AddRect(screen, "Version", Ui::Placement::At(Align::Bottom, {ColumnWidth, 24}, {0, 12}))
        .Add<Ui::Text>({.text = Utilities::RuntimeBuildInfo::Version(),
                        .style = {.size = 13, .align = Align::Center},
                        .color = Theme::TextMuted});
}

} // namespace Scenes
