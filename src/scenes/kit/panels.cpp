/*
 * Builds panels and their contents by adding a rectangle to the given parent and putting layout,
 * image or text components on it. Rows, columns, cards and lists all come from `Line`, canvases
 * from `CanvasNode`, and every text passes through `Caption`. Nothing is kept between calls: the
 * node tree holds all the state, and the order of calls is the order of the children in a layout.
 */
#include "scenes/kit/panels.h"

#include "foundation/localization/localization_manager.h"
#include "foundation/localization/localized_text.h"
#include "vr_input/ui_events/event_system_processor_target.h"
#include "vr_ui/widgets/sliders/interactive_slider.h"

using namespace Engine;

namespace Kit {
namespace {

using Ui::Placement;

/// A text may shrink to this share of its size before it is cut.
constexpr float SmallestText = 0.55f;
constexpr float ScrollBarWidth = 16;

// The size and flex place the box in its parent's layout, while spacing, padding and alignment
// arrange its own children.
Node& Line(Node& parent, std::string name, const BoxLook& look, bool vertical) {
    Node& node = Ui::AddRect(parent, std::move(name), {.size = look.size, .flex = look.flex});
    node.Add<Ui::LinearLayout>({.vertical = vertical,
                                .spacing = look.spacing,
                                .padding = look.padding,
                                .align = look.align.value_or(vertical ? Align::Top : Align::Center)});
    return node;
}

/// A canvas keeps out of the layout of any panel that it hangs on.
Node& CanvasNode(Node& parent, std::string name, Placement placement, float metresPerUnit) {
    placement.ignoreLayout = true;
    // Sizes inside are in canvas units, and the scale turns them into metres: at 0.001, a panel
    // 600 wide measures 0.6 m under an unscaled parent. Children inherit the scale.
    return Ui::AddRect(parent, std::move(name), placement).SetLayer(Layer::Ui).SetLocalScale(metresPerUnit);
}

/// The VR pointer works it, and the event system leaves it alone: its handle follows the held point, and lights up
/// while pointed at.
Ui::ScrollBar& ScrollBar(Node& parent) {
    // The height of 0 makes it fill the row of `ScrollList` from top to bottom.
    Node& node = Ui::AddRect(parent, "Scroll bar", {.size = {ScrollBarWidth, 0}});
    node.Add<Ui::Image>({.color = Theme::Well, .radius = ScrollBarWidth});
    // The inset of 3 on each side leaves a handle 10 wide in the 16 of the bar.
    auto& handle = Ui::AddRect(node, "Handle", Placement::Fill(3))
                       .Add<Ui::Image>({.color = Theme::TextMuted.WithAlpha(0.7f), .radius = ScrollBarWidth});
    auto& bar = node.Add<Ui::ScrollBar>(
        {.targetGraphic = handle, .handle = handle.GetRectTransform(), .direction = Ui::SliderDirection::BottomToTop});
    MakeReachable(node);
    node.Add<Views::UI::InteractiveScrollBar>({.slider = bar, .highlightColor = Theme::Accent}).SetSynced(false);
    return bar;
}

} // namespace

// The key stays empty, and that is how `Caption` knows to show the text untranslated. Passing a
// string to the constructor of `Words` would make it a key.
Words Literal(std::string text) {
    Words words;
    words.text = std::move(text);
    return words;
}

// Panels are read from -z, so a negative front brings a key's collider nearer to the user than the
// plate's, which starts at 0, and the ray meets the key first.
void MakeReachable(Node& node, bool proud) {
    // Proud enough to stay before the plate in a punch, and deep enough to hold the pointer while it rises.
    node.Add<Ui::RectCollider>({.front = proud ? -Theme::KeyPunch - 2 : 0, .depth = 14});
    node.Add<EventSystemHelpers::EventSystemProcessorTarget>();
}

Node& Panel(Node& parent, std::string name, const PanelLook& look) {
    // Each side that is zero or less is fitted by itself: the default {600, 0} has a fixed width
    // and grows in height with its children.
    Node& panel = CanvasNode(
        parent, std::move(name),
        {.size = look.size, .pivot = look.pivot, .fitWidth = look.size.x <= 0, .fitHeight = look.size.y <= 0},
        look.metresPerUnit);
    panel.Add<Ui::Canvas>(look.canvas);
    panel.Add<Ui::Image>({.color = Theme::Panel, .radius = Theme::PanelRadius, .raycastTarget = true});
    panel.Add<Ui::LinearLayout>(
        {.vertical = true, .spacing = Theme::Gap, .padding = look.padding, .align = Align::Top});
    MakeReachable(panel, false);
    // Made before the caller can add anything, so the header is the first child. An icon without a
    // title is not shown.
    if (look.title) {
        Node& header = Row(panel, "Header", {.size = {0, Theme::BarHeight}});
        if (!look.icon.empty()) IconImage(header, look.icon, 40, Theme::Accent);
        // The flex lets the title take the spare length, which pushes keys added later to the
        // right end.
        Caption(header, "Title", look.title, {.fontSize = Theme::TitleSize, .bold = true, .flex = 1});
    }
    return panel;
}

// There is no image or collider here, so the ray passes between the keys. The size is taken as
// given and isn't fitted to the content.
Node& Surface(Node& parent, std::string name, Vec2 size, float metresPerUnit, const Ui::Canvas::Setup& canvas) {
    Node& surface = CanvasNode(parent, std::move(name), {.size = size}, metresPerUnit);
    surface.Add<Ui::Canvas>(canvas);
    return surface;
}

Node& Row(Node& parent, std::string name, const BoxLook& look) {
    return Line(parent, std::move(name), look, false);
}

Node& Column(Node& parent, std::string name, const BoxLook& look) {
    return Line(parent, std::move(name), look, true);
}

Node& Card(Node& parent, std::string name, BoxLook look) {
    // A padding that adds up to zero counts as not set, so a card can't be made without any.
    if (look.padding.Total() == Vec2()) look.padding = Theme::Gap;
    Node& card = Column(parent, std::move(name), look);
    card.Add<Ui::Image>({.color = Theme::Card, .radius = Theme::KeyRadius + 4});
    return card;
}

Node& Grid(Node& parent, std::string name, int columns, Vec2 cellSize) {
    Node& grid = Ui::AddRect(parent, std::move(name));
    // Only the number of columns is fixed, and rows are added as needed: 7 children in 3 columns
    // make 3 rows.
    grid.Add<Ui::GridLayout>({.cellSize = cellSize,
                              .spacing = Vec2(Theme::Gap),
                              .constraint = Ui::GridLayout::Constraint::FixedColumnCount,
                              .constraintCount = columns});
    return grid;
}

// Several in one line share the spare length equally, so one on either side of a node centres it.
Node& Spacer(Node& parent) {
    return Ui::AddRect(parent, "Spacer", {.flex = 1});
}

Node& Divider(Node& parent) {
    // The 0 is the width, which fills a column across. In a row it would lie along the line and be
    // fitted to content that isn't there.
    return Ui::AddRect(parent, "Divider", {.size = {0, Theme::EdgeWidth}})
        .Add<Ui::Image>({.color = Theme::Line})
        .GetNode();
}

Ui::ScrollView& ScrollList(Node& parent, std::string name, const BoxLook& look) {
    // `look` is split: size and flex go to this outer row, spacing and padding to the content. Its
    // alignment is not used, and entries start at the top.
    Node& list = Row(parent, std::move(name), {.size = look.size, .flex = look.flex, .spacing = Theme::Gap / 2});
    Node& viewport = Ui::AddRect(list, "Viewport", {.flex = 1});
    viewport.Add<Ui::Mask>();
    // Invisible, but it catches the wheel and drags in the gaps between entries.
    viewport.Add<Ui::Image>({.color = Colors::Clear, .raycastTarget = true});
    Node& content = Column(viewport, "Content", {.spacing = look.spacing, .padding = look.padding});
    // The scroll bar is created within this call, after the viewport, and so stands to the right
    // of it.
    return list.Add<Ui::ScrollView>({.content = content.Get<Ui::RectTransform>(),
                                     .verticalBar = ScrollBar(list),
                                     .scrollSensitivity = Theme::BarHeight});
}

Ui::Text& Caption(Node& parent, std::string name, const Words& words, const TextLook& look) {
    // Translated at once, so that a panel has its final size before its first frame.
    std::string text = words.key.empty() ? words.text : Localization::Translate(words.key);
    Node& node = Ui::AddRect(parent, std::move(name), {.size = look.size, .flex = look.flex});
    // If the translation is empty, the key itself is shown, so a gap in the tables is visible
    // instead of blank. A font size of 20 may shrink to 11 before the text is cut.
    auto& label = node.Add<Ui::Text>({.text = text.empty() ? std::string(words.key) : std::move(text),
                                      .style = {.size = look.fontSize,
                                                .bold = look.bold,
                                                .align = look.align,
                                                .overflow = TextOverflow::Ellipsis,
                                                .minSize = look.fontSize * SmallestText,
                                                .rich = look.rich},
                                      .color = look.color});
    // Follows later changes of language. `KeyParts::ToggleSetup` also looks for this component
    // when a toggle has a second caption.
    if (!words.key.empty()) node.Add<Localization::LocalizedText>(words.key);
    return label;
}

Ui::Text& Title(Node& parent, std::string name, const Words& words, Align align) {
    return Caption(parent, std::move(name), words, {.fontSize = Theme::TitleSize, .align = align, .bold = true});
}

Ui::Text& Note(Node& parent, std::string name, const Words& words, Align align) {
    return Caption(parent, std::move(name), words,
                   {.fontSize = Theme::SmallSize, .align = align, .color = Theme::TextMuted});
}

Ui::Image& IconImage(Node& parent, std::string_view icon, float size, Color color) {
    return Ui::AddRect(parent, "Icon", {.size = Vec2(size)}).Add<Ui::Image>({.color = color, .sprite = Icon(icon)});
}

Ui::Image& Picture(Node& parent, std::string name, const Ui::Placement& placement, Ui::Sprite sprite) {
    return Ui::AddRect(parent, std::move(name), placement)
        .Add<Ui::Image>({.sprite = std::move(sprite), .radius = Theme::KeyRadius / 2, .preserveAspect = true});
}

// The returned image is the fill, not the track, and starts empty. To hide or remove the whole
// bar, take the parent of the image's node.
Ui::Image& ProgressBar(Node& parent, std::string name) {
    constexpr float Height = 12;
    Node& bar = Ui::AddRect(parent, std::move(name), {.size = {0, Height}});
    bar.Add<Ui::Image>({.color = Theme::Line, .radius = Height});
    return Ui::AddRect(bar, "Fill", Placement::Fill())
        .Add<Ui::Image>({.color = Theme::Accent, .radius = Height, .fillAmount = 0});
}

} // namespace Kit
