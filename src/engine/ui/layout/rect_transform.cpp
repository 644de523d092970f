/*
 * Lays out a tree of rectangles lazily. A change goes up through InvalidateLayout, which marks
 * each rectangle on the way and drops its remembered sizes. A read goes through UpdateLayout,
 * which climbs to the topmost rectangle and starts Arrange there. Arrange and ArrangeChildren then
 * call each other downwards, handing each child rectangle a slot in its parent node's space, and
 * stop at rectangles that are neither marked nor resized.
 */
#include "engine/ui/layout/rect_transform.h"

#include "engine/scene/tree_clock.h"
#include "engine/ui/layout/layout_group.h"

#include <utility>

namespace Engine::Ui {

// With the anchors at the parent's corners, the size is what is added to its span, hence negative.
// Margins of 10 left and 30 right in a width of 100 give size -40 and position -10, so the
// rectangle runs from 10 to 70.
Placement Placement::Fill(Padding margin) {
    return {.size = -margin.Total(),
            .position = Vec2(margin.left - margin.right, margin.bottom - margin.top) / 2.f,
            .anchorMin = {0, 0},
            .anchorMax = {1, 1},
            .ignoreLayout = true};
}

Placement Placement::At(Align where, Vec2 size, Vec2 offset) {
    const Vec2 anchor = Fractions(where);
    // The shift keeps the rectangle inside the parent's edge. At an anchor of 1, a width of 40
    // moves the centre by -20, so the right sides meet.
    return {.size = size,
            .position = offset + (0.5f - anchor) * size,
            .anchorMin = anchor,
            .anchorMax = anchor,
            .ignoreLayout = true};
}

RectTransform::RectTransform(Placement placement) : _placement(placement) {
    GetNode().ChildrenChanged().Subscribe([this] { InvalidateLayout(); }).AddTo(Disposable());
    // The flag starts out set, so this call is for the rectangles above, which must now count this
    // one.
    InvalidateLayout();
}

void RectTransform::SetPlacement(const Placement& placement) {
    if (std::exchange(_placement, placement) != placement) InvalidateLayout();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Placement placement = _placement;
    placement.anchorMin = min;
    placement.anchorMax = max;
    SetPlacement(placement);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    if (std::exchange(_placement.position, position) != position) InvalidateLayout();
}

void RectTransform::SetSize(Vec2 size) {
    if (std::exchange(_placement.size, size) != size) InvalidateLayout();
}

Rect RectTransform::GetRect() {
    UpdateLayout();
    return _rect;
}

Vec3 RectTransform::WorldCenter() {
    const Vec2 center = GetRect().Center();
    return GetNode().TransformPoint(Vec3(center, 0));
}

// Tests the whole plane, not the rectangle's bounds, and does not bring the layout up to date.
std::optional<Vec2> RectTransform::LocalPoint(const Ray& ray) const {
    const Node& node = GetNode();
    const std::optional<float> distance = Plane{node.Position(), node.Forward()}.Intersect(ray);
    if (!distance) return std::nullopt;
    return Vec2(node.InverseTransformPoint(ray.At(*distance)));
}

Vec2 RectTransform::PreferredSize(std::optional<float> width) {
    const Vec2 size = _placement.size;
    if (size.x > 0 && size.y > 0) return size;
    // A set width serves for measuring only if the caller gives none: a size of 200 by 0 asks for
    // the content's height at 200.
    const Vec2 content = ContentSize(size.x > 0 && !width ? size.x : width);
    return {size.x > 0 ? size.x : content.x, size.y > 0 ? size.y : content.y};
}

void RectTransform::InvalidateLayout() {
    // Goes on past rectangles that are already marked, because PreferredSize can refill their
    // remembered sizes without clearing the mark.
    for (Ref<RectTransform> rect = this; rect; rect = rect->ParentRect()) {
        rect->_dirty = true;
        rect->_freeSize.reset();
        rect->_sizeAtWidth.reset();
    }
}

void RectTransform::UpdateLayout() {
    RectTransform* root = this;
    while (const Ref<RectTransform> parent = root->ParentRect()) root = parent.Get();
    // A listener that reads a rectangle during layout gets its present value instead of starting a
    // second pass.
    if (root->_arranging) return;
    if (_dirty && !root->_dirty) InvalidateLayout(); // Moved here under a node without a rectangle.
    if (!root->_dirty) return;
    root->_arranging = true;
    root->Arrange(root->AnchoredIn({}));
    root->_arranging = false;
}

Ref<RectTransform> RectTransform::ParentRect() const {
    const std::uint64_t tree = TreeClock(GetNode());
    // Within one tick the earlier result stands, even an empty one, so a tree without a rectangle
    // above is not searched again.
    if (std::exchange(_parentRectFoundAt, tree) == tree) return _parentRect;
    _parentRect = nullptr;
    for (Ref<Node> node = GetNode().Parent(); node; node = node->Parent())
        if (const auto rect = node->Get<RectTransform>()) return _parentRect = rect;
    return {};
}

Vec2 RectTransform::ContentSize(std::optional<float> width) {
    if (!width && _freeSize) return *_freeSize;
    // Only the last width is remembered. Without a width this comparison is false, since a number
    // never equals an empty optional.
    if (_sizeAtWidth && _sizeAtWidth->first == width) return _sizeAtWidth->second;
    const auto content = GetNode().Get<ILayoutContent>();
    const Vec2 size = content ? content->PreferredSize(width) : Vec2();
    if (width)
        _sizeAtWidth = {*width, size};
    else
        _freeSize = size;
    return size;
}

Rect RectTransform::AnchoredIn(Rect parent) {
    const Placement& p = _placement;
    const Rect anchors{parent.min + parent.Size() * p.anchorMin, parent.min + parent.Size() * p.anchorMax};
    Vec2 size = glm::max(anchors.Size() + p.size, 0.f);
    if (p.fitWidth) size.x = ContentSize({}).x;
    // Comes after the width, because the height that the content needs depends on the final width.
    if (p.fitHeight) size.y = ContentSize(size.x).y;
    const Vec2 corner = anchors.min + anchors.Size() * p.pivot + p.position - size * p.pivot;
    return {corner, corner + size};
}

void RectTransform::Arrange(Rect slot) {
    constexpr float Noise = 1e-3f;
    const Vec2 size = slot.Size(), place = slot.min + size * _placement.pivot;
    // Compares with the last place given, not with the node's actual position, so a moved node is
    // left alone until its slot changes.
    if (glm::distance(place, _placedAt) > Noise) {
        _placedAt = place;
        GetNode().SetLocalPosition({place, GetNode().LocalPosition().z});
    }
    // The pivot becomes the origin: a width of 100 with a pivot of 0.25 runs from -25 to 75.
    const Rect rect{-size * _placement.pivot, size * (1.f - _placement.pivot)};
    const bool resized = glm::distance(rect.min, _rect.min) + glm::distance(rect.max, _rect.max) > Noise;
    if (resized) _rect = rect;
    // The exchange must stand first, as a true left side would skip it and leave the mark set
    // after a resize.
    if (std::exchange(_dirty, false) || resized) ArrangeChildren(GetNode(), _rect);
    if (resized) _resized.OnNext();
}

void RectTransform::ArrangeChildren(Node& node, Rect rect) {
    const auto group = node.Get<LayoutGroup>();
    std::vector<RectTransform*> members;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        const auto childRect = child.Get<RectTransform>();
        // A node without a rectangle hands down an empty one, so anchors below it all fall on that
        // node's origin.
        if (!childRect)
            ArrangeChildren(child, {});
        else if (!group || childRect->_placement.ignoreLayout)
            childRect->Arrange(childRect->AnchoredIn(rect));
        else if (child.IsActiveSelf())
            members.push_back(childRect.Get());
        else // It takes no room, but keeps the size that it would have alone.
            childRect->Arrange(group->Slots({childRect.Get()}, rect).front());
    }
    // Members are gathered only under a group, so past this line the group exists.
    if (members.empty()) return;
    const std::vector<Rect> slots = group->Slots(members, rect);
    for (std::size_t i = 0; i < members.size(); ++i) members[i]->Arrange(slots[i]);
}

Node& AddRect(Node& parent, std::string name, const Placement& placement) {
    Node& node = parent.AddChild(std::move(name));
    node.Add<RectTransform>(placement);
    return node;
}

} // namespace Engine::Ui
