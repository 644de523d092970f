/*
 * Turns a pointer's ray into a fraction of a line for DragTo, and turns fractions back into
 * anchors in Place. Both apply the axis and the reversal here, so derived controls count from 0 to
 * 1 in the direction in which the value grows.
 */
#include "engine/ui/controls/track.h"

#include "engine/ui/layout/rect_transform.h"

namespace Engine::Ui {

Track::Track(Ref<Graphic> targetGraphic, Ref<RectTransform> handle, SliderDirection direction)
    : Selectable(std::move(targetGraphic)),
      _line((handle ? *handle->GetNode().Parent() : GetNode()).GetOrAdd<RectTransform>()),
      _direction(direction) {}

bool Track::IsReversed() const {
    return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

Vec3 Track::WorldDirection() const {
    return (AxisIndex() == 0 ? GetNode().Right() : GetNode().Up()) * (IsReversed() ? -1.f : 1.f);
}

void Track::OnPointerDown(PointerEventData& pointer) {
    Selectable::OnPointerDown(pointer);
    Follow(pointer, true);
}

void Track::OnDrag(PointerEventData& pointer) {
    Follow(pointer, false);
}

void Track::Follow(const PointerEventData& pointer, bool begins) {
    const Rect rect = _line->GetRect();
    const std::optional<Vec2> point = _line->LocalPoint(pointer.PressRay());
    const int axis = AxisIndex();
    if (!Accepts(pointer) || !point || rect.Size()[axis] <= 0) return;
    // On a line from -50 to 150, a point at 0 gives 0.25, which a reversed track passes on as
    // 0.75.
    const float fraction = (*point - rect.min)[axis] / rect.Size()[axis];
    DragTo(IsReversed() ? 1 - fraction : fraction, begins);
}

void Track::Place(const Ref<RectTransform>& part, float from, float to) const {
    if (!part) return;
    Placement placement = part->GetPlacement();
    // Mirroring also swaps the ends, which keeps the minimum below the maximum: 0.2 to 0.5 becomes
    // 0.5 to 0.8.
    placement.anchorMin[AxisIndex()] = IsReversed() ? 1 - to : from;
    placement.anchorMax[AxisIndex()] = IsReversed() ? 1 - from : to;
    part->SetPlacement(placement);
}

} // namespace Engine::Ui
