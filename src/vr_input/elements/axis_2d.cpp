#include "vr_input/elements/axis_2d.h"

#include "vr_input/elements/input_rx.h"

using namespace Engine;

namespace InputElements {
namespace {

bool PassesSwipeThreshold(Vec2 value) {
    return std::abs(value.x) >= 0.5f || std::abs(value.y) >= 0.5f;
}

Observable<Vec2> Poll(Axes2D id) {
    const auto [x, y] = InputElement::Axes2DMapping(id);
    return InputRx::GetAxisAsVector2Observable(x, y);
}

} // namespace

Axis2D::Axis2D(const Observable<Vec2>& source, MoveThresholds thresholds) : _events(WhileEnabled(source), thresholds) {
    OnMoveStarted().Subscribe([this] { _swiping = true; }).AddTo(_disposable);
    // Being the first to hear of a move's end, a late swipe comes before it: whatever the swipe starts is ended too.
    Value()
        .Where(&PassesSwipeThreshold)
        .SelectUnit()
        .Merge(OnMoveCompleted())
        .Subscribe([this] { EndSwipe(); })
        .AddTo(_disposable);
}

Axis2D::Axis2D(Axes2D id, MoveThresholds thresholds) : Axis2D(Poll(id), thresholds) {
    _id = id;
}

void Axis2D::EndSwipe() {
    if (std::exchange(_swiping, false)) _onSwipe.OnNext(InputRx::DetectSwipe({}, Value().Value()));
}

} // namespace InputElements
