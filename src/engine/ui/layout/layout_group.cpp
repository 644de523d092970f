/*
 * Works out how much room a row, column or grid would like, and where its members go in the room
 * it gets. `PreferredSize` and `Slots` share their arithmetic, through `Lengths` and `Total` in a
 * linear layout and `Shape` and `Extent` in a grid. `Slots` returns one rectangle for each member,
 * in the same order. Here y points up, so whatever starts at the top is counted down from the far
 * end.
 */
#include "engine/ui/layout/layout_group.h"

#include <numeric>

namespace Engine::Ui {

LayoutGroup::LayoutGroup() {
    GetNode().GetOrAdd<RectTransform>().InvalidateLayout();
}

std::vector<RectTransform*> LayoutGroup::Members() const {
    std::vector<RectTransform*> members;
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
        const Node& child = GetNode().Child(i);
        const auto rect = child.Get<RectTransform>();
        // Asks for the child's own switch, so the members stay the same while a node further up is
        // inactive.
        if (rect && child.IsActiveSelf() && !rect->GetPlacement().ignoreLayout) members.push_back(rect.Get());
    }
    return members;
}

// The length of each member along the layout. Without `room` these are the preferred lengths; with
// it, spare room goes to flexible members, and a row that is too tight shrinks those without a set
// width. Heights in a column never shrink.
std::vector<float> LinearLayout::Lengths(const std::vector<RectTransform*>& members, std::optional<float> room,
                                         std::optional<float> columnWidth) const {
    // Used as an index: 0 is x for a row, and 1 is y for a column.
    const int along = _setup.vertical;
    std::vector<float> lengths;
    float shares = 0, yielding = 0;
    for (RectTransform* member : members) {
        const Placement& placement = member->GetPlacement();
        // A member with a set width is not measured at the column's.
        const std::optional<float> width = placement.size.x > 0 ? std::nullopt : columnWidth;
        // A flexible member starts from its set size, so that equal shares come out equal whatever they hold.
        lengths.push_back(placement.flex > 0 && room ? placement.size[along] : member->PreferredSize(width)[along]);
        shares += placement.flex;
        if (!_setup.vertical && placement.size.x <= 0) yielding += lengths.back();
    }
    const float spare = room ? *room - Total(lengths) : 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Placement& placement = members[i]->GetPlacement();
        // Shares are relative, so all the spare room is handed out: 90 spare units for flex 1 and
        // 3 become 22.5 and 67.5.
        if (spare > 0 && shares > 0) lengths[i] += spare * placement.flex / shares;
        // The shortage is split in proportion to length. With room for 100, a set width of 40 and
        // others of 60 and 20, 20 units are missing out of 80 that can yield, so those two shrink
        // by 0.75 to 45 and 15. The clamp stops at 0 if even that is not enough.
        if (spare < 0 && yielding > 0 && placement.size.x <= 0) lengths[i] *= Clamp01(1 + spare / yielding);
    }
    return lengths;
}

float LinearLayout::Total(const std::vector<float>& lengths) const {
    // Without members, the size less one would wrap around.
    if (lengths.empty()) return 0;
    return std::accumulate(lengths.begin(), lengths.end(), _setup.spacing * float(lengths.size() - 1));
}

void LinearLayout::SetPadding(Padding padding) {
    _setup.padding = padding;
    // The base constructor has made sure of the `RectTransform`.
    GetNode().Get<RectTransform>()->InvalidateLayout();
}

void LinearLayout::SetSpacing(float spacing) {
    _setup.spacing = spacing;
    GetNode().Get<RectTransform>()->InvalidateLayout();
}

Vec2 LinearLayout::PreferredSize(std::optional<float> width) {
    if (width) *width -= _setup.padding.Total().x;
    const std::vector<RectTransform*> members = Members();
    const std::vector<float> lengths = _setup.vertical ? Lengths(members, {}, width) : Lengths(members, width, {});
    float across = 0;
    // In a row, heights are asked for at the width each member ends up with, since a narrower one
    // may need more lines.
    for (std::size_t i = 0; i < members.size(); ++i)
        across =
            std::max(across, _setup.vertical ? members[i]->PreferredSize().x : members[i]->PreferredSize(lengths[i]).y);
    return (_setup.vertical ? Vec2(across, Total(lengths)) : Vec2(Total(lengths), across)) + _setup.padding.Total();
}

std::vector<Rect> LinearLayout::Slots(const std::vector<RectTransform*>& members, Rect rect) const {
    const Rect inside = _setup.padding.Inside(rect);
    const Vec2 room = inside.Size(), align = Fractions(_setup.align);
    const int along = _setup.vertical, across = 1 - along;
    const auto lengths = Lengths(members, room[along], _setup.vertical ? std::optional(room.x) : std::nullopt);

    // If the members need more than there is, the difference is negative and the alignment decides
    // on which side they stick out.
    const float total = Total(lengths), start = inside.min[along] + (room[along] - total) * align[along];
    std::vector<Rect> slots;
    float used = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        Vec2 size = members[i]->GetPlacement().size, corner;
        size[along] = lengths[i];
        if (size[across] <= 0) size[across] = std::max(room[across], 0.f);
        // In a column the first member is on top: lengths of 30 and 60 with a spacing of 10 total
        // 100, so the first starts at 70 and the second at 0.
        corner[along] = start + (_setup.vertical ? total - used - lengths[i] : used);
        corner[across] = inside.min[across] + (room[across] - size[across]) * align[across];
        slots.push_back({corner, corner + size});
        used += lengths[i] + _setup.spacing;
    }
    return slots;
}

// Columns, then rows. Without members one of the two is 0.
glm::ivec2 GridLayout::Shape(int count, std::optional<float> width) const {
    // Division rounded up: 7 members in 3 lines need 3 in the other direction.
    const auto other = [count](int lines) { return (count + lines - 1) / lines; };
    int lines = std::max(_setup.constraintCount, 1);
    if (_setup.constraint == Constraint::FixedRowCount) return {other(lines), lines};
    if (_setup.constraint == Constraint::Flexible) {
        const float pitch = std::max(_setup.cellSize.x + _setup.spacing.x, 1.f);
        // The last column has no spacing after it, so one spacing is added to the width: 320 units
        // with cells of 100 and a spacing of 10 give 330 / 110 = 3 columns. The small extra keeps
        // a rounding error from losing a column. With no width given, everything goes in one row.
        lines =
            std::max(width ? int((*width - _setup.padding.Total().x + _setup.spacing.x) / pitch + 1e-3f) : count, 1);
    }
    return {lines, other(lines)};
}

Vec2 GridLayout::Extent(glm::ivec2 shape) const {
    // An empty grid would otherwise come out as minus one spacing.
    return glm::max(Vec2(shape) * (_setup.cellSize + _setup.spacing) - _setup.spacing, 0.f);
}

void GridLayout::SetConstraint(Constraint constraint, int count) {
    _setup.constraint = constraint;
    _setup.constraintCount = count;
    GetNode().Get<RectTransform>()->InvalidateLayout();
}

Vec2 GridLayout::PreferredSize(std::optional<float> width) {
    return Extent(Shape(int(Members().size()), width)) + _setup.padding.Total();
}

std::vector<Rect> GridLayout::Slots(const std::vector<RectTransform*>& members, Rect rect) const {
    const int count = int(members.size());
    const glm::ivec2 shape = Shape(count, rect.Width());
    const Rect inside = _setup.padding.Inside(rect);
    // The grid is aligned as a block, so a last line that is not full still begins at the start
    // corner's side.
    const Vec2 origin = inside.min + (inside.Size() - Extent(shape)) * Fractions(_setup.align);
    const bool fromRight = _setup.startCorner == Corner::UpperRight || _setup.startCorner == Corner::LowerRight;
    const bool fromTop = _setup.startCorner == Corner::UpperLeft || _setup.startCorner == Corner::UpperRight;

    std::vector<Rect> slots;
    for (int i = 0; i < count; ++i) {
        // With 3 columns and 2 rows, member 3 is in column 0 of row 1 when rows are filled first,
        // and in column 1 of row 1 when columns are.
        glm::ivec2 cell = _setup.startAxis == StartAxis::Horizontal ? glm::ivec2(i % shape.x, i / shape.x)
                                                                    : glm::ivec2(i / shape.y, i % shape.y);
        if (fromRight) cell.x = shape.x - 1 - cell.x;
        if (fromTop) cell.y = shape.y - 1 - cell.y;
        const Vec2 corner = origin + Vec2(cell) * (_setup.cellSize + _setup.spacing);
        slots.push_back({corner, corner + _setup.cellSize});
    }
    return slots;
}

} // namespace Engine::Ui
