/*
 * Builds sliders, input fields and paged texts out of rows, images and texts. Each function makes
 * the visible parts first, then adds the component that drives them and passes it references to
 * those parts, so the parts must exist before it. Both kinds of slider share Rail, RailFill and
 * Handle. The caller gets the driving component back, not the row or column around it.
 */
#include "scenes/kit/fields.h"

#include "scenes/kit/keys.h"
#include "vr_ui/widgets/text/input_field_reset_button.h"

using namespace Engine;

namespace Kit {
namespace {

using namespace Views::UI;
using Ui::Placement;

constexpr float HandleSize = 30, RailHeight = 8, SliderHeight = 44;

/// The line that a slider's handles run on, inset so that they stay within the slider.
Node& Rail(Node& slider) {
    // The anchors stretch the rail over the slider's width and the negative size takes one handle
    // off it. In a slider 300 wide the rail is 270, which leaves 15 at each end: half a handle,
    // for when one stands at the limit.
    Node& rail = Ui::AddRect(slider, "Rail",
                             {.size = {-HandleSize, RailHeight}, .anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}});
    rail.Add<Ui::Image>({.color = Theme::Line, .radius = RailHeight});
    return rail;
}

// Starts by filling the whole rail; the slider component receives this rectangle as its fill.
Ui::RectTransform& RailFill(Node& rail) {
    return Ui::AddRect(rail, "Fill", Placement::Fill())
        .Add<Ui::Image>({.color = Theme::Accent, .radius = RailHeight})
        .GetRectTransform();
}

Ui::Image& Handle(Node& rail, std::string name) {
    return Ui::AddRect(rail, std::move(name), {.size = Vec2(HandleSize)})
        .Add<Ui::Image>({.color = Theme::Text, .radius = HandleSize});
}

} // namespace

// The outer row gets the name with " row" added, and the plain name goes to the inner node that
// carries the slider. Icon, caption and percentage are each left out when the look does not ask
// for them. Of the spare width, the slider takes two shares to the caption's one.
InteractiveScroller& Slider(Node& parent, const std::string& name, const SliderLook& look) {
    Node& row = Row(parent, name + " row", {.size = {0, SliderHeight}, .flex = look.flex});
    if (!look.icon.empty()) IconImage(row, look.icon, 28, Theme::TextMuted);
    if (look.caption) Caption(row, "Caption", look.caption, {.flex = 1});
    Node& node = Ui::AddRect(row, name, {.flex = 2});
    // Stays empty without showPercent, and is passed on to the scroller like that.
    Ref<Ui::Text> percent;
    // The fixed width of 48 keeps the slider from changing its length as the number gains digits.
    if (look.showPercent)
        percent = Caption(row, "Percent", {}, {.align = Align::Right, .color = Theme::TextMuted, .size = {48, 0}});

    Node& rail = Rail(node);
    Ui::RectTransform& fill = RailFill(rail);
    Ui::Image& handle = Handle(rail, "Handle");
    node.Add<Ui::Slider>({.targetGraphic = handle,
                          .handle = handle.GetRectTransform(),
                          .fill = fill,
                          .minValue = look.minValue,
                          .maxValue = look.maxValue,
                          .value = look.value});
    MakeReachable(node);
    // Added after Ui::Slider on the same node, and given the percentage text to go with it.
    auto& scroller = node.Add<InteractiveScroller>(
        InteractiveScroller::Setup{.highlightColor = Theme::Accent, .step = look.step}, percent);
    scroller.SetSynced(false);
    return scroller;
}

Ui::RangeSlider& RangeSlider(Node& parent, std::string name, Ui::ValueRange limits, bool wholeNumbers) {
    Node& node = Ui::AddRect(parent, std::move(name), {.size = {0, SliderHeight}});
    // An invisible image over the full height of 44 catches the ray, so the pointer need not hit
    // the rail, which is only 8 high.
    node.Add<Ui::Image>({.color = Colors::Clear, .raycastTarget = true});
    MakeReachable(node, false);
    Node& rail = Rail(node);
    Ui::RectTransform& fill = RailFill(rail);
    // The values start equal to the limits, so at first the whole range is chosen and the handles
    // stand at the two ends.
    return node.Add<Ui::RangeSlider>({.targetGraphic = fill.GetNode().Get<Ui::Image>(),
                                      .lowHandle = Handle(rail, "Low handle").GetRectTransform(),
                                      .highHandle = Handle(rail, "High handle").GetRectTransform(),
                                      .fill = fill,
                                      .limits = limits,
                                      .values = limits,
                                      .wholeNumbers = wholeNumbers});
}

// The row itself is the field: it carries the background, the frame, the Ui::InputField and the
// interactive component on one node. The keyboard may be empty; then the field comes without its
// clear key.
InteractiveInputField& InputField(Node& parent, const std::string& name, const FieldLook& look) {
    Node& node = Row(parent, name, {.size = {0, Theme::BarHeight}, .flex = look.flex, .padding = {14, 8, 4, 4}});
    node.Add<Ui::Image>({.color = Theme::Well, .radius = Theme::KeyRadius, .raycastTarget = true});
    // A separate image for the rim, so that the highlight can recolour it between Accent and
    // KeyEdge without touching the background.
    auto& frame = node.Add<Ui::Image>({.radius = Theme::KeyRadius, .border = Theme::EdgeWidth});
    MakeReachable(node);
    if (!look.icon.empty()) IconImage(node, look.icon, 28, Theme::TextMuted);

    // The mask cuts text that is longer than the field, and so keeps it off the icon and the clear
    // key. Placeholder and typed text share this window, and lie over each other there.
    Node& window = Ui::AddRect(node, "Window", {.flex = 1});
    window.Add<Ui::Mask>();
    Ui::Text& placeholder =
        Caption(window, "Placeholder", look.placeholder, {.color = Theme::TextMuted.WithAlpha(0.75f)});
    placeholder.GetRectTransform().SetPlacement(Placement::Fill());
    node.Add<Ui::InputField>({.label = Caption(window, "Text", {}),
                              .placeholder = placeholder,
                              .contentType = look.contentType,
                              .characterLimit = look.characterLimit});
    auto& field = node.Add<InteractiveInputField>({.keyboard = look.keyboard,
                                                   .submitObject = look.submit,
                                                   .toggleGroup = look.group,
                                                   .highlight = frame,
                                                   .toggledColor = Theme::Accent,
                                                   .normalColor = Theme::KeyEdge});
    field.SetSynced(false);
    // The clear key's component needs a keyboard as well as the field, so nothing below applies
    // without one.
    if (!look.keyboard) return field;

    auto& clear = MenuButton(node, name + " clear", {.icon = "close", .shape = KeyShape::Compact, .size = Vec2(40)});
    clear.OuterNode().SetLocalPosition({0, 0, -Theme::KeyPunch - 1}); // Before the field's own collider.
    node.Add<Assets::Scripts::Views::UI::InputFieldResetButton>(
        {.deleteButton = clear, .keyboard = look.keyboard, .inputField = field});
    return field;
}

// The page takes the height that the footer leaves, and text beyond it goes to further pages. The
// size of the box therefore decides how much a page holds.
InteractivePageableTextField& PagedText(Node& parent, std::string name, const BoxLook& box, float fontSize) {
    Node& node = Column(parent, std::move(name), box);
    auto& text = Ui::AddRect(node, "Page", {.flex = 1})
                     .Add<Ui::Text>({.style = {.size = fontSize,
                                               .align = Align::TopLeft,
                                               .overflow = TextOverflow::Pages,
                                               .lineSpacing = 1.1f},
                                     .color = Theme::Text});

    // Each has a place of its own, so that none moves when another is hidden.
    Node& footer = Row(node, "Paging", {.size = {0, Theme::BarHeight}});
    // The three holders share the width as 2 : 1 : 2, which keeps the counter in the middle; of
    // 500 units, spacing aside, they get 200, 100 and 200. Each key or text then fills its holder
    // by its own flex.
    auto& previous = MenuButton(Row(footer, "Left", {.flex = 2}), "Previous page",
                                {.icon = "chevron_left", .caption = "Paging_Previous", .flex = 1});
    auto& counter = Caption(Row(footer, "Middle", {.flex = 1}), "Page count", {},
                            {.align = Align::Center, .color = Theme::TextMuted, .flex = 1});
    auto& next = MenuButton(Row(footer, "Right", {.flex = 2}), "Next page",
                            {.icon = "chevron_right", .caption = "Paging_Next", .flex = 1});
    return node.Add<InteractivePageableTextField>(
        {.contentText = text, .pageCountText = counter, .prevButton = previous, .nextButton = next});
}

} // namespace Kit
