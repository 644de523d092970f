#include "scenes/kit/keys.h"

#include "foundation/localization/localized_text.h"
#include "vr_ui/widgets/base/interactive_ui_element_reference.h"

namespace Kit {
namespace {

using namespace Views::UI;

constexpr Seconds HoverTime = 0.15s;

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
    return {.flex = shape == KeyShape::Entry ? 1.f : 0.f};
}

} // namespace

KeyParts::KeyParts(Node& parent, const std::string& name, const KeyLook& look) : sound(look.sound) {
    const Vec2 size = SizeOf(look);
    const float radius = std::min(Theme::KeyRadius, size.y / 3), faceRadius = radius - Theme::EdgeWidth;
    Node& outer =
        Row(parent, name + " edge", {.size = size, .flex = look.flex, .spacing = 0, .padding = Theme::EdgeWidth});
    edge = outer.Add<Ui::Image>({.color = Theme::KeyEdge, .radius = radius});

    node = Ui::AddRect(outer, name, {.flex = 1});
    node->Add<Ui::LinearLayout>(LayoutOf(look.shape));
    face = node->Add<Ui::Image>({.color = Theme::KeyFace, .radius = faceRadius});
    flash = node->Add<Ui::Image>({.color = Theme::Accent.WithAlpha(0), .radius = faceRadius});
    MakeReachable(*node);

    const float iconSize = size.y * (look.shape == KeyShape::Tile      ? 0.4f
                                     : look.shape == KeyShape::Compact ? 0.6f
                                                                       : 0.5f);
    if (!look.icon.empty()) icon = IconImage(*node, look.icon, iconSize);
    if (look.shape != KeyShape::Compact) {
        TextLook text = CaptionLook(look.shape);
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

InteractiveMenuToggle::Setup KeyParts::ToggleSetup(const ToggleLook& look) const {
    InteractiveMenuToggle::Setup setup{.key = ElementSetup(),
                                       .toggleGroup = look.group,
                                       .pressed = look.on,
                                       .allowUserSwitchOff = look.allowUserSwitchOff,
                                       .selectedColor = Theme::Accent,
                                       .idleColor = Theme::Text,
                                       .edgeColor = Theme::Accent,
                                       .textContent = caption};
    if (!look.onIcon.empty()) {
        setup.toggleIcon = icon;
        setup.idleSprite = icon->GetSprite();
        setup.selectedSprite = Icon(look.onIcon);
    }
    if (!look.onCaption.empty()) {
        setup.toggleTextLabel = caption->GetNode().Get<Localization::LocalizedText>();
        setup.labelIdleId = setup.toggleTextLabel->Key();
        setup.labelSelectedId = look.onCaption;
    }
    if (look.picture) {
        const bool tile = node->Get<Ui::LinearLayout>()->IsVertical();
        const float height = edge->GetRectTransform().GetPlacement().size.y - Theme::Gap;
        if (icon) icon->GetNode().SetActive(false);
        setup.rawImages =
            Picture(*node, "Picture", tile ? Ui::Placement{.flex = 3} : Ui::Placement{.size = Vec2(height)},
                    icon ? icon->GetSprite() : Icon("image"));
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

    widget.OnGazeOnFirstAsObservable()
        .Select([&widget] { return widget.ClickEnabled(); })
        .Merge(widget.OnGazeOffLastAsObservable().SelectValue(false))
        .Merge(widget.OnSelectAsObservable().SelectValue(true)) // A gamepad's cursor.
        .Merge(widget.OnDeselectAsObservable().SelectValue(false))
        .Subscribe([face = face](bool lit) {
            KillTweensOf(*face);
            Ui::TweenColor(*face, lit ? Theme::KeyFaceHover : Theme::KeyFace, HoverTime);
        })
        .AddTo(widget.Disposable());
}

ToggleGroupUiElements& ToggleGroup(Node& node, bool allowSwitchOff) {
    return node.Add<ToggleGroupUiElements>(allowSwitchOff);
}

} // namespace Kit
