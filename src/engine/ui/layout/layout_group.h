#pragma once

#include "engine/ui/layout/rect_transform.h"

namespace Engine::Ui {

/// Places the rectangles of its node's active children. A node has at most one.
class LayoutGroup : public Component, public ILayoutContent {
public:
    /// The children that it places, in order.
    std::vector<RectTransform*> Members() const;
    /// Where those children go inside `rect`.
    virtual std::vector<Rect> Slots(const std::vector<RectTransform*>& members, Rect rect) const = 0;

protected:
    LayoutGroup();
};

/// A row from the left or a column from the top. In a row that is too short, the members without a set width give way.
class LinearLayout final : public LayoutGroup {
public:
    struct Setup {
        bool vertical = false;
        float spacing = 0;
        Padding padding;
        Align align = Align::Center; ///< Of members that leave room.
    };
    explicit LinearLayout(Setup setup) : _setup(setup) {}

    Padding GetPadding() const { return _setup.padding; }
    void SetPadding(Padding padding);
    float Spacing() const { return _setup.spacing; }
    void SetSpacing(float spacing);
    bool IsVertical() const { return _setup.vertical; }
    Vec2 PreferredSize(std::optional<float> width) override;
    std::vector<Rect> Slots(const std::vector<RectTransform*>& members, Rect rect) const override;

private:
    /// The members' lengths along the line, given the room along and the width of a column.
    std::vector<float> Lengths(const std::vector<RectTransform*>& members, std::optional<float> room,
                               std::optional<float> columnWidth) const;
    float Total(const std::vector<float>& lengths) const;

    Setup _setup;
};

/// Cells of one size.
class GridLayout final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };

    struct Setup {
        Vec2 cellSize{100};
        Vec2 spacing;
        Constraint constraint = Constraint::Flexible;
        int constraintCount = 1;
        Padding padding;
        Align align = Align::Top;
        Corner startCorner = Corner::UpperLeft;
        StartAxis startAxis = StartAxis::Horizontal;
    };
    explicit GridLayout(Setup setup) : _setup(setup) {}

    const Setup& Settings() const { return _setup; }
    void SetConstraint(Constraint constraint, int count);
    Vec2 PreferredSize(std::optional<float> width) override;
    std::vector<Rect> Slots(const std::vector<RectTransform*>& members, Rect rect) const override;

private:
    /// Columns and rows.
    glm::ivec2 Shape(int count, std::optional<float> width) const;
    Vec2 Extent(glm::ivec2 shape) const;

    Setup _setup;
};

} // namespace Engine::Ui
