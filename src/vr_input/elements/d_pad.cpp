/*
 * Turns the value of one axis pair into four buttons, beside the axis itself.
 */
#include "vr_input/elements/d_pad.h"

using namespace Engine;

namespace InputElements {

// The base is built first, so `Value()` is ready for the buttons. Zero presses none, and a
// diagonal presses two. The thresholds apply to moves and not to the buttons.
DPad::DPad(const Observable<Vec2>& axis, Seconds holdTime, MoveThresholds thresholds)
    : Axis2D(axis, thresholds),
      _left(Value().Select([](Vec2 value) { return value.x < 0; }), holdTime),
      _right(Value().Select([](Vec2 value) { return value.x > 0; }), holdTime),
      _up(Value().Select([](Vec2 value) { return value.y < 0; }), holdTime),
      _down(Value().Select([](Vec2 value) { return value.y > 0; }), holdTime) {}

void DPad::SetEnabled(bool enabled) {
    Axis2D::SetEnabled(enabled);
    // Each button has an enabled state of its own, which switching the axis alone would leave
    // unchanged.
    for (Button* button : {&_left, &_right, &_up, &_down}) button->SetEnabled(enabled);
}

} // namespace InputElements
