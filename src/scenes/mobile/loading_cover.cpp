/*
 * Paints the loading cover's ground and disc in code, lays out emblem, name, icons and text on a
 * canvas of its own, and hands them all to the LoadingScreen component. Clear makes the graphics
 * transparent white before the hand-over. A graphic's colour is thus taken up by the fade, so the
 * lasting colours have to be in the sprites or in the text's markup.
 */
#include "scenes/mobile/loading_cover.h"

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/layout_group.h"
#include "foundation/localization/localization_manager.h"
#include "mobile_ui/ui/loading_screen.h"
#include "mobile_ui/ui_spawner_controller.h"
#include "scenes/hand_menu/line_icons.h"
#include "scenes/start_menu/brand.h"
#include "scenes/theme.h"

using namespace Engine;

namespace Scenes {
namespace {

constexpr Color GroundTop = Color::Hex(0x242d39), GroundBottom = Color::Hex(0x141922);
constexpr float EmblemSize = 132;
/// Under the name, one for each kind of body part.
constexpr const char* PictureIcons[] = {"bone", "muscle", "artery", "nerve", "brain", "lungs"};
constexpr float PictureIconSize = 30, PictureGap = 14;

// Mixes the four channels separately, alpha included; a share of 0 gives from and 1 gives to. The
// share is not clamped, so callers keep it in that range.
Color Lerp(Color from, Color to, float share) {
    const auto mix = [share](float a, float b) { return a + (b - a) * share; };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

Ui::Sprite Painted(Image image) {
    return Ui::Sprite(std::make_shared<Texture>(image));
}

/// From the top's colour to the bottom's.
Ui::Sprite Ground() {
    constexpr int Height = 256;
    // One pixel of width is enough, since the colour changes only with height and the image is
    // stretched over the screen. Row 0 is the bottom; dividing by Height - 1 makes row 255 exactly
    // GroundTop.
    Image image(1, Height);
    for (int y = 0; y < Height; ++y)
        image.At(0, y) = Color32::From(Lerp(GroundBottom, GroundTop, float(y) / (Height - 1)));
    return Painted(std::move(image));
}

/// A round disc in one colour, its edge smoothed over a pixel.
Ui::Sprite Disc(Color color) {
    constexpr int Side = 256;
    Image image(Side, Side, Color32::From(color.WithAlpha(0)));
    const float radius = Side / 2.f;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            // Measured from the pixel's centre. With a radius of 128, pixel (0, 128) lies about
            // 127.5 away and gets an alpha near 0.5, the corners lie about 180 away and clamp to
            // 0, and the middle clamps to 1.
            const float distance = glm::length(Vec2(x + 0.5f, y + 0.5f) - Vec2(radius));
            image.At(x, y) = Color32::From(color.WithAlpha(std::clamp(radius - distance, 0.f, 1.f)));
        }
    return Painted(std::move(image));
}

Ref<Ui::Graphic> Clear(Ui::Graphic& graphic) {
    graphic.SetColor(Colors::White.WithAlpha(0));
    return graphic;
}

// Anchored to both sides at mid-height, so the width of -32 means 32 less than the parent's, and y
// counts from the middle of the screen. No colour is taken, because Clear would overwrite it.
Ui::Text& Line(Node& parent, const std::string& name, const std::string& text, float size, float y) {
    return Ui::AddRect(parent, name,
                       {.size = {-32, size * 1.6f}, .position = {0, y}, .anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}})
        .Add<Ui::Text>({.text = text, .style = {.size = size, .align = Align::Center}});
}

} // namespace

void AddLoadingScreen(Scene& scene, Mobile::UISpawnerController& spawner,
                      Modules::NetworkModuleProviderFactory& factory) {
    Node& cover = scene.AddNode("Loading screen");
    // The order of 100 puts the cover over the modal panel's canvas at 50 and the notice's at 10.
    auto& canvas = cover.Add<Ui::Canvas>({.screenSpace = true, .referenceHeight = 720, .sortingOrder = 100});
    auto& ground = Ui::AddRect(cover, "Background", Ui::Placement::Fill()).Add<Ui::Image>({.sprite = Ground()});
    const LineIcons& icons = Service<LineIcons>();

    // Our emblem: the figure on a disc of our colour, and the name under it.
    Node& emblem = Ui::AddRect(cover, "Emblem", {.size = Vec2(EmblemSize), .position = {0, 60}});
    std::vector<Ref<Ui::Graphic>> logo{Clear(emblem.Add<Ui::Image>({.sprite = Disc(Theme::Accent)}))};
    logo.push_back(Clear(Ui::AddRect(emblem, "Figure", Ui::Placement::Fill(Ui::Padding(EmblemSize * 0.2f)))
                             .Add<Ui::Image>({.sprite = icons.Get("figure")})));
    logo.push_back(Clear(Line(cover, "Name", fmt::format("<b>{}</b>", ProductName), 34, -40)));

    // The picture: the kinds of body part that it shows, in a row.
    const float width = std::size(PictureIcons) * (PictureIconSize + PictureGap) - PictureGap;
    // Six icons of 30 with five gaps of 14 make 250, so the row is exactly as wide as its contents
    // and they sit centred under the name.
    Node& row = Ui::AddRect(cover, "Picture", {.size = {width, PictureIconSize}, .position = {0, -88}});
    row.Add<Ui::LinearLayout>({.spacing = PictureGap});
    std::vector<Ref<Ui::Graphic>> picture;
    // The name serves both as the node's name and as the key of the icon in LineIcons.
    for (const char* name : PictureIcons)
        picture.push_back(
            Clear(Ui::AddRect(row, name, {.size = Vec2(PictureIconSize)}).Add<Ui::Image>({.sprite = icons.Get(name)})));

    // The muted grey goes into the markup as two hex digits a channel, since the text's own colour
    // ends as white. The word is translated once, here, so the language must be set up before this
    // call.
    const Color32 muted = Color32::From(Theme::TextMuted);
    Ui::Text& text = Line(cover, "Text",
                          fmt::format("<color=#{:02x}{:02x}{:02x}>{}</color>", muted.r, muted.g, muted.b,
                                      Localization::Translate("Label_Loading")),
                          16, -132);
    // Added last, because it takes references to the finished graphics; the two lists are moved
    // into it and are not used afterwards.
    cover.Add<Mobile::UI::LoadingScreen>({.canvas = canvas,
                                          .backgroundImage = Clear(ground),
                                          .text = Clear(text),
                                          .render = std::move(picture),
                                          .logo = std::move(logo),
                                          .uiSpawnerController = spawner,
                                          .moduleProvider = factory});
}

} // namespace Scenes
