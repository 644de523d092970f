#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/elements/axis_2d.h"
#include "vr_input/elements/button.h"

namespace InputElements {

/// A cross of four buttons that reports as one axis. Unlike a stick's, its y is negative for up.
class DPad final : public Axis2D {
public:
    DPad(const Engine::Observable<Engine::Vec2>& axis, Engine::Seconds holdTime, MoveThresholds thresholds = {});

    Button& Left() { return _left; }
    Button& Right() { return _right; }
    Button& Up() { return _up; }
    Button& Down() { return _down; }

    void SetEnabled(bool enabled) override;

private:
    Button _left, _right, _up, _down;
};

} // namespace InputElements
