#pragma once

#include "engine/reactive/subject.h"
#include "engine/scene/node.h"
#include "engine/text/text_layout.h"

namespace Engine::Ui {

inline Rect Intersection(Rect one, Rect other) {
    return {glm::max(one.min, other.min), glm::min(one.max, other.max)};
}
inline bool IsEmpty(Rect rect) {
    return !(rect.Width() > 0 && rect.Height() > 0);
}

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;

    Padding() = default;
    Padding(float all) : Padding(all, all) {}
    Padding(float sides, float ends) : Padding(sides, sides, ends, ends) {}
    Padding(float left, float right, float top, float bottom) : left(left), right(right), top(top), bottom(bottom) {}

    Vec2 Total() const { return {left + right, top + bottom}; }
    Rect Inside(Rect rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
};

/// Where a rectangle lies in its parent's.
///
/// In a row or column only `size`, `flex` and `pivot` count, and a size of 0 means "as my content needs" along the line
/// and "all there is" across it. In a grid only `pivot` counts.
struct Placement {
    /// Added to the span between the anchors, so the whole size when they are together.
    Vec2 size;
    /// The share of a row's or column's spare length.
    float flex = 0;
    /// Of the pivot, from its place between the anchors.
    Vec2 position;
    /// In fractions of the parent.
    Vec2 anchorMin{0.5f}, anchorMax{0.5f};
    /// The node's origin, in fractions of this rectangle.
    Vec2 pivot{0.5f};
    /// Takes the size that its text or layout needs.
    bool fitWidth = false, fitHeight = false;
    /// Placed by its anchors even under a row, column or grid.
    bool ignoreLayout = false;

    /// All of the parent but for a margin, whatever layout that has.
    static Placement Fill(Padding margin = {});
    /// In a corner, at an edge or in the middle of the parent, whatever layout that has.
    static Placement At(Align where, Vec2 size, Vec2 offset = {});
    bool operator==(const Placement&) const = default;
};

/// A component that knows how much room it needs: a text, or a layout of children.
class ILayoutContent {
public:
    /// Given a width, the height is the one needed at that width.
    virtual Vec2 PreferredSize(std::optional<float> width) = 0;

protected:
    ~ILayoutContent() = default;
};

/// Gives its node a rectangle in the node's x-y plane, which is seen from -z. Layout is lazy and redoes only what a
/// change touches; reading a rectangle brings it up to date, also on inactive nodes.
///
/// It writes the node's local x and y only when the layout moves it, so the node can be tweened like any other.
class RectTransform final : public Component {
public:
    using Setup = Placement;
    explicit RectTransform(Placement placement = {});

    const Placement& GetPlacement() const { return _placement; }
    void SetPlacement(const Placement& placement);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 AnchoredPosition() const { return _placement.position; }
    void SetAnchoredPosition(Vec2 position);
    /// Sets `Placement::size`.
    void SetSize(Vec2 size);

    /// In the node's own space.
    Rect GetRect();
    Vec2 Size() { return GetRect().Size(); }
    Vec3 WorldCenter();
    /// Fires during layout, so only take note.
    Observable<> Resized() const { return _resized; }
    /// Where a ray meets this rectangle's plane, in the node's own space.
    std::optional<Vec2> LocalPoint(const Ray& ray) const;

    /// Where its parent's layout last put the node, in the parent's x-y plane.
    Vec2 PlacedAt() const { return _placedAt; }
    /// Its set size, with a side of 0 replaced by what its content needs.
    Vec2 PreferredSize(std::optional<float> width = {});
    /// For content whose needs have changed.
    void InvalidateLayout();
    /// Settles every rectangle and node position in this one's tree.
    void UpdateLayout();

private:
    Ref<RectTransform> ParentRect() const;
    Vec2 ContentSize(std::optional<float> width);
    Rect AnchoredIn(Rect parent);
    void Arrange(Rect slot);
    static void ArrangeChildren(Node& node, Rect rect);

    Placement _placement;
    Rect _rect;
    Vec2 _placedAt;
    std::optional<Vec2> _freeSize;
    std::optional<std::pair<float, Vec2>> _sizeAtWidth;
    bool _dirty = true, _arranging = false;
    Subject<> _resized;
    /// The nearest rectangle above, as found at that tick of the tree's clock: a canvas looks for its root each frame.
    mutable Ref<RectTransform> _parentRect;
    mutable std::uint64_t _parentRectFoundAt = 0;
};

/// A child with a rectangle, in its parent's layer.
Node& AddRect(Node& parent, std::string name, const Placement& placement = {});

} // namespace Engine::Ui
