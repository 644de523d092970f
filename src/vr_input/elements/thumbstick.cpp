/*
 * Builds a stick from device ids or from a ready stream and button, and switches the stick and its
 * press button on and off together.
 */
#include "vr_input/elements/thumbstick.h"

using namespace Engine;

namespace InputElements {

Thumbstick::Thumbstick(Axes2D id, Buttons pressId, Seconds holdTime, MoveThresholds thresholds)
    : Axis2D(id, thresholds) {
    // `None` leaves `_press` null, which `SetEnabled` allows for.
    if (pressId != Buttons::None) _press = std::make_unique<Button>(pressId, holdTime);
}

Thumbstick::Thumbstick(const Observable<Vec2>& axis, std::unique_ptr<Button> press, MoveThresholds thresholds)
    : Axis2D(axis, thresholds), _press(std::move(press)) {}

void Thumbstick::SetEnabled(bool enabled) {
    Axis2D::SetEnabled(enabled);
    if (_press) _press->SetEnabled(enabled);
}

} // namespace InputElements
