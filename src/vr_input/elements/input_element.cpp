/*
 * Switches an element's event log on and off, and splits a named pair of axes into its x and y.
 */
#include "vr_input/elements/input_element.h"

using namespace Engine;

namespace InputElements {

void InputElement::SetLog(bool enabled) {
    // Setting the same value again does nothing, so the events are not subscribed twice.
    if (std::exchange(_logEnabled, enabled) == enabled) return;
    _debugDisposable.Clear();
    if (enabled) SubscribeLog(_debugDisposable);
}

std::pair<Axes, Axes> InputElement::Axes2DMapping(Axes2D axis) {
    switch (axis) {
    case Axes2D::XboxLeftStick: return {Axes::XboxLeftStickX, Axes::XboxLeftStickY};
    case Axes2D::XboxRightStick: return {Axes::XboxRightStickX, Axes::XboxRightStickY};
    case Axes2D::Touchpad: return {Axes::TouchpadX, Axes::TouchpadY};
    case Axes2D::RotateCamera: return {Axes::RotateCameraX, Axes::RotateCameraY};
    case Axes2D::KeyboardMove: return {Axes::KeyboardMoveX, Axes::KeyboardMoveY};
    }
    // Reached only by a value cast from outside the enum.
    throw std::out_of_range(fmt::format("axis: {}", int(axis)));
}

} // namespace InputElements
