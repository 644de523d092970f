#pragma once

#include "engine/ui/controls/selectable.h"

namespace Engine::Ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// The base of the controls with handles that are dragged along a line. A handle or a fill runs along the whole of its
/// parent's rectangle, and keeps its anchors across the line.
class Track : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    SliderDirection GetDirection() const { return _direction; }
    /// The way in the world in which the value grows.
    Vec3 WorldDirection() const;

    void OnInitializePotentialDrag(PointerEventData& pointer) final { pointer.useDragThreshold = false; }
    void OnPointerDown(PointerEventData& pointer) final;
    void OnDrag(PointerEventData& pointer) final;

protected:
    Track(Ref<Graphic> targetGraphic, Ref<RectTransform> handle, SliderDirection direction);

    /// The pointer is held at this fraction of the line, which may lie beyond its ends.
    virtual void DragTo(float fraction, bool begins) = 0;
    /// Anchors a handle or fill, if there is one, between two fractions of the line.
    void Place(const Ref<RectTransform>& part, float from, float to) const;

private:
    int AxisIndex() const { return _direction >= SliderDirection::BottomToTop; }
    bool IsReversed() const;
    void Follow(const PointerEventData& pointer, bool begins);

    Ref<RectTransform> _line;
    SliderDirection _direction;
};

} // namespace Engine::Ui
