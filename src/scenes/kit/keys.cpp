/*
 * Builds keys in three steps: `KeyParts` lays out the nodes and images, its setup methods hand
 * those pieces to a widget's `Setup`, and `Add` puts the widget on the inner node and calls
 * `Attach` to wire hover light and edge to it. The setup has to be made before the widget, and
 * `AddSwitch` needs the finished toggle. `MenuIconToggle` takes the same path, but swaps the icon
 * for a sprite whose two-tile texture is drawn here from font outlines.
 */
#include "scenes/kit/keys.h"

#include "engine/reactive/frame_streams.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "foundation/localization/localized_text.h"
#include "foundation/visual/texture_offset.h"
#include "vr_ui/widgets/base/interactive_ui_element_reference.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Kit {
namespace {

using namespace Views::UI;

constexpr Seconds HoverTime = 0.15s;
constexpr int TilePixels = 64, Samples = 4; ///< Samples a pixel's side.

/// Two icons side by side, white on clear, each in a square tile and both at one scale. Each row of samples is filled
/// between the crossings of its outline, by the non-zero rule.
std::shared_ptr<Texture> IconPair(std::string_view first, std::string_view second) {
    const Font& font = Font::Icons();
    const std::array outlines{font.Outline(Icon(first)), font.Outline(Icon(second))};
    // Bounds over both outlines, not one each, so that the two icons keep their relative size and
    // place when one replaces the other. The extremes are swapped on purpose: the first point
    // replaces both.
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const auto& outline : outlines)
        for (const auto& [from, to] : outline) {
            low = glm::min(low, glm::min(from, to));
            high = glm::max(high, glm::max(from, to));
        }
    // The longer side of the common bounds fills nine tenths of a tile: bounds of 1 by 0.5 em give
    // a scale of 57.6, so 57.6 by 28.8 pixels. The 1e-3 keeps the divisor above zero when there is
    // no extent.
    const float scale = TilePixels * 0.9f / std::max({high.x - low.x, high.y - low.y, 1e-3f}); // Pixels an em.
    const Vec2 centre = (low + high) / 2.f;

    // Only alpha is written below. Clear pixels stay white too, so that blending between
    // neighbours brings no dark rim to an icon's edge.
    Image sheet(2 * TilePixels, TilePixels, {255, 255, 255, 0});
    constexpr int Side = TilePixels * Samples;
    for (int tile = 0; tile < 2; ++tile) {
        std::vector<int> covered(TilePixels * TilePixels);
        for (int row = 0; row < Side; ++row) {
            // The height of the middle of this row of samples, in the font's units. Row 0 lies at
            // 0.125 - 32 = -31.875 pixels from the tile's middle, before the scale and the centre
            // are applied.
            const float y = ((row + 0.5f) / Samples - TilePixels / 2.f) / scale + centre.y;
            std::vector<std::pair<float, int>> crossings;
            // One end counts as on the line and the other does not, so a corner shared by two
            // rising segments is crossed once. Level segments never pass the test, which also
            // keeps the division from a zero divisor.
            for (const auto& [from, to] : outlines[tile])
                if ((from.y <= y) != (to.y <= y))
                    crossings.emplace_back(from.x + (y - from.y) / (to.y - from.y) * (to.x - from.x),
                                           to.y > from.y ? 1 : -1);
            std::ranges::sort(crossings);
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                // The running sum is the winding number of the span up to the next crossing.
                // Directions +1, -1, +1, -1 give 1, 0, 1, 0, which leaves a hole in the middle;
                // +1, +1, -1, -1 give 1, 2, 1, 0, and overlapping contours stay filled.
                if ((winding += crossings[i].second) == 0) continue;
                const auto sample = [&](float x) {
                    // The first column whose middle is at or past x: 10.3 pixels are 41.2 samples,
                    // and ceil(40.7) is column 41, with its middle at 41.5. Both ends of a span
                    // use this rule, so spans that touch neither share a sample nor miss one. The
                    // clamp keeps the index inside the tile.
                    return std::clamp(int(std::ceil(((x - centre.x) * scale + TilePixels / 2.f) * Samples - 0.5f)), 0,
                                      Side);
                };
                for (int column = sample(crossings[i].first); column < sample(crossings[i + 1].first); ++column)
                    ++covered[(row / Samples) * TilePixels + column / Samples];
            }
        }
        // A pixel has 16 samples, so 8 covered ones give an alpha of 8 * 255 / 16 = 127, and all
        // 16 give 255.
        for (int y = 0; y < TilePixels; ++y)
            for (int x = 0; x < TilePixels; ++x)
                sheet.At(tile * TilePixels + x, y).a =
                    std::uint8_t(std::min(255, covered[y * TilePixels + x] * 255 / (Samples * Samples)));
    }
    return std::make_shared<Texture>(sheet);
}

// Each side falls back by itself: {0, 80} on a tile keeps the tile's own width and is 80 high. A
// bar's width may stay 0, which leaves it to the layout, but the height is always set here, and
// the constructor derives radius and icon size from it.
Vec2 SizeOf(const KeyLook& look) {
    const Vec2 own = look.shape == KeyShape::Tile      ? Theme::TileSize
                     : look.shape == KeyShape::Compact ? Vec2(Theme::BarHeight)
                                                       : Vec2(0, Theme::BarHeight);
    return {look.size.x > 0 ? look.size.x : own.x, look.size.y > 0 ? look.size.y : own.y};
}

Ui::LinearLayout::Setup LayoutOf(KeyShape shape) {
    if (shape == KeyShape::Tile) return {.vertical = true, .spacing = 2, .padding = {6, 6, 12, 4}};
    if (shape == KeyShape::Compact) return {};
    return {.spacing = 10, .padding = {14, 2}};
}

/// Icon and caption stay together in the middle of a bar; the caption gives way if there is too little room.
TextLook CaptionLook(KeyShape shape) {
    if (shape == KeyShape::Tile) return {.fontSize = Theme::SmallSize, .align = Align::Center, .flex = 1};
    // This flex is all that sets `Entry` apart from `Bar`: the caption takes the spare length,
    // which pushes the icon to the left end.
    return {.flex = shape == KeyShape::Entry ? 1.f : 0.f};
}

} // namespace

// `icon` stays null without an icon name, and `caption` stays null for a compact key, so code that
// uses either must know the shape or test first.
KeyParts::KeyParts(Node& parent, const std::string& name, const KeyLook& look) : sound(look.sound) {
    const Vec2 size = SizeOf(look);
    // The cap keeps low keys from becoming all corner: a height of 30 allows a radius of 10 at
    // most. The face's radius is smaller by the edge's width, so the rim is equally thick around
    // the corners.
    const float radius = std::min(Theme::KeyRadius, size.y / 3), faceRadius = radius - Theme::EdgeWidth;
    // The padding is what makes the edge visible: the inner node covers all of the outer one but
    // this margin.
    Node& outer =
        Row(parent, name + " edge", {.size = size, .flex = look.flex, .spacing = 0, .padding = Theme::EdgeWidth});
    edge = outer.Add<Ui::Image>({.color = Theme::KeyEdge, .radius = radius});

    node = Ui::AddRect(outer, name, {.flex = 1});
    node->Add<Ui::LinearLayout>(LayoutOf(look.shape));
    face = node->Add<Ui::Image>({.color = Theme::KeyFace, .radius = faceRadius});
    // Added after the face and fully clear, so it shows nothing until its alpha is raised. The
    // widget gets it as its background.
    flash = node->Add<Ui::Image>({.color = Theme::Accent.WithAlpha(0), .radius = faceRadius});
    MakeReachable(*node);

    const float iconSize = size.y * (look.shape == KeyShape::Tile      ? 0.4f
                                     : look.shape == KeyShape::Compact ? 0.6f
                                                                       : 0.5f);
    if (!look.icon.empty()) icon = IconImage(*node, look.icon, iconSize);
    if (look.shape != KeyShape::Compact) {
        TextLook text = CaptionLook(look.shape);
        // Markup is read only in translated captions. A literal one may hold a user's text or a
        // file name, whose brackets must show as they are.
        text.rich = !look.caption.key.empty();
        caption = Caption(*node, "Caption", look.caption, text);
    }
}

InteractiveUiMenuElement::Setup KeyParts::ElementSetup() const {
    return {.element = {.background = flash, .content = icon, .sound = sound},
            .hoverForce = Theme::KeyRise,
            .punchForce = Theme::KeyPunch,
            .edge = edge,
            .restEdgeColor = Theme::KeyEdge,
            .lockedEdgeColor = Theme::KeyEdgeLocked};
}

InteractiveMenuButton::Setup KeyParts::ButtonSetup() const {
    return {.key = ElementSetup(), .text = caption, .highlightColor = Theme::Accent};
}

// Although const, this changes the key: with `picture` set, every call adds another "Picture"
// node. Call it once per key.
InteractiveMenuToggle::Setup KeyParts::ToggleSetup(const ToggleLook& look) const {
    InteractiveMenuToggle::Setup setup{.key = ElementSetup(),
                                       .toggleGroup = look.group,
                                       .pressed = look.on,
                                       .allowUserSwitchOff = look.allowUserSwitchOff,
                                       .selectedColor = Theme::Accent,
                                       .idleColor = Theme::Text,
                                       .edgeColor = Theme::Accent,
                                       .textContent = caption};
    // The key needs an icon of its own here, since the idle sprite is read from it.
    if (!look.onIcon.empty()) {
        setup.toggleIcon = icon;
        setup.idleSprite = icon->GetSprite();
        setup.selectedSprite = Icon(look.onIcon);
    }
    // Works only for a caption made from a localization key, because `Caption` adds
    // `LocalizedText` to no other. `onCaption` is a key as well.
    if (!look.onCaption.empty()) {
        setup.toggleTextLabel = caption->GetNode().Get<Localization::LocalizedText>();
        setup.labelIdleId = setup.toggleTextLabel->Key();
        setup.labelSelectedId = look.onCaption;
    }
    if (look.picture) {
        const bool tile = node->Get<Ui::LinearLayout>()->IsVertical();
        // Read from the edge's placement, where the constructor stored the resolved height; the
        // inner node has only a flex.
        const float height = edge->GetRectTransform().GetPlacement().size.y - Theme::Gap;
        if (icon) icon->GetNode().SetActive(false);
        setup.rawImages =
            Picture(*node, "Picture", tile ? Ui::Placement{.flex = 3} : Ui::Placement{.size = Vec2(height)},
                    icon ? icon->GetSprite() : Icon("image"));
        // The picture was added after the caption, and has to come first to stand over it in a
        // tile or left of it in a bar.
        setup.rawImages->GetNode().SetSiblingIndex(0);
    }
    return setup;
}

void KeyParts::Attach(InteractiveUiMenuElement& widget) const {
    widget.SetSynced(false);
    edge->GetNode().Add<InteractiveUiElementReference>(widget);
    // No empty edge is left behind when only the widget's own node is switched off.
    edge->GetNode()
        .ChildrenChanged()
        .Subscribe([edge = edge, node = node] { edge->SetEnabled(node && node->IsActiveSelf()); })
        .AddTo(edge->Disposable());

    // Four sources become one stream of lit or not, and the latest event decides. `ClickEnabled`
    // is asked at the moment the pointer arrives, so a key that can't be clicked then stays dark.
    // The subscription ends with the widget, which is why it may hold a plain reference to it.
    widget.OnGazeOnFirstAsObservable()
        .Select([&widget] { return widget.ClickEnabled(); })
        .Merge(widget.OnGazeOffLastAsObservable().SelectValue(false))
        .Merge(widget.OnSelectAsObservable().SelectValue(true)) // A gamepad's cursor.
        .Merge(widget.OnDeselectAsObservable().SelectValue(false))
        .Subscribe([face = face](bool lit) {
            // A quick pass of the pointer starts the second fade before the first is over; both
            // would write the same colour.
            KillTweensOf(*face);
            Ui::TweenColor(*face, lit ? Theme::KeyFaceHover : Theme::KeyFace, HoverTime);
        })
        .AddTo(widget.Disposable());
}

// `look.icon` must be set: the sprite hangs on the icon's node and takes its size.
InteractiveMenuIconToggle& MenuIconToggle(Node& parent, const std::string& name, const KeyLook& look,
                                          std::string_view onIcon, const ToggleLook& toggle) {
    const KeyParts parts(parent, name, look);
    // The font's icon keeps the picture's place in the key, and the picture lies just before it.
    parts.icon->SetColor(Colors::Clear);
    auto& picture = parts.icon->GetNode()
                        .AddChild("Picture")
                        .SetLocalPosition({0, 0, -1})
                        .Add<SpriteRenderer>({.texture = IconPair(look.icon, onIcon),
                                              .size = Vec2(parts.icon->GetRectTransform().Size().y)});
    picture.SetSortingOrder(1); // After the canvas, which is as transparent as the picture.
    // Each tile is half the texture's width: offset 0 shows `look.icon` and offset 0.5 `onIcon`,
    // in the order in which `IconPair` drew them.
    auto& tiles = picture.GetNode().Add<Utils::TextureOffset>(
        {.iconA = ImageTile{{0.5f, 1}, {0, 0}}, .iconB = ImageTile{{0.5f, 1}, {0.5f, 0}}});
    InteractiveMenuToggle::Setup setup = parts.ToggleSetup(toggle);
    // The icon is clear by now, so the widget is given the sprite to work on instead.
    setup.key.element.content = nullptr;
    setup.key.element.graphicsContent = picture;
    return parts.Add<InteractiveMenuIconToggle>(std::move(setup), tiles);
}

void AddSwitch(const KeyParts& parts, InteractiveMenuToggle& toggle) {
    constexpr Vec2 Track{38, 20};
    // The travel is (38 - 20) / 2 = 9, which puts the knob's middle in the centre of the track's
    // round end. The gap is then 3.5 at the end, 19 - 9 - 6.5, as well as above and below, (20 -
    // 13) / 2.
    constexpr float Knob = 13, Travel = (Track.x - Track.y) / 2;
    Node& track = Ui::AddRect(*parts.node, "Switch", Ui::Placement::At(Align::TopRight, Track, {-4, -4}));
    auto& trackImage = track.Add<Ui::Image>({.color = Theme::KeyEdge, .radius = Track.y / 2});
    const auto knob = [&track](const std::string& name, float x, Color color) -> Node& {
        Node& node = Ui::AddRect(track, name, {.size = Vec2(Knob), .position = {x, 0}});
        node.Add<Ui::Image>({.color = color, .radius = Knob / 2});
        return node;
    };
    Node& on = knob("On", Travel, Theme::Text);
    Node& off = knob("Off", -Travel, Theme::TextMuted);
    const auto show = [&trackImage, &on, &off](bool isOn) {
        trackImage.SetColor(isOn ? Theme::Accent : Theme::TextMuted.WithAlpha(0.3f));
        on.SetActive(isOn);
        off.SetActive(!isOn);
    };
    // `StartWith` draws the present state at once; without it both knobs would show until the
    // first change.
    Watch(toggle, [&toggle] { return toggle.IsOn(); })
        .StartWith(toggle.IsOn())
        .Subscribe(show)
        .AddTo(toggle.Disposable());
}

ToggleGroupUiElements& ToggleGroup(Node& node, bool allowSwitchOff) {
    return node.Add<ToggleGroupUiElements>(allowSwitchOff);
}

} // namespace Kit
