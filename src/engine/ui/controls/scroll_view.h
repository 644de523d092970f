#pragma once

#include "engine/ui/events/handlers.h"

namespace Engine::Ui {

class RectTransform;
class ScrollBar;

/// Moves a content rectangle within its parent, the viewport, by drag, wheel, scroll bar or glide. It anchors the
/// content at the top left and fits it to what it holds along the axes that scroll. Put a `Mask` on the viewport.
class ScrollView : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    struct Setup {
        Ref<RectTransform> content;
        bool horizontal = false, vertical = true;
        /// Hidden while there is nothing to scroll. Its direction is bottom to top.
        Ref<ScrollBar> verticalBar;
        float scrollSensitivity = 40; ///< Units for each notch of a wheel.
    };
    explicit ScrollView(Setup setup);

    RectTransform& Content() const { return *_setup.content; }
    /// 0 shows the left edge, and 1 the right.
    float HorizontalPosition() const { return Fraction(0); }
    void SetHorizontalPosition(float position) { SetFraction(0, position); }
    /// 1 shows the top, and 0 the bottom.
    float VerticalPosition() const { return 1 - Fraction(1); }
    void SetVerticalPosition(float position) { SetFraction(1, 1 - position); }
    /// Of the content, in units a second. It dies down by itself.
    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }

    void OnBeginDrag(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;
    void OnEndDrag(PointerEventData&) override { _grip.reset(); }
    void OnScroll(PointerEventData& pointer) override;

private:
    void OnLateFrame() override;
    void OnDisable() override;

    /// The content's position when scrolled to the far end.
    Vec2 Travel() const;
    float Fraction(int axis) const;
    void SetFraction(int axis, float fraction);
    void MoveTo(Vec2 position);

    Setup _setup;
    Ref<RectTransform> _viewport;
    Vec2 _velocity, _lastPosition;
    std::optional<Vec2> _grip; ///< While dragged, from the content's origin to the pointer.
};

} // namespace Engine::Ui
