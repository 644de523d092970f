#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/elements/axis_2d.h"
#include "vr_input/elements/button.h"

namespace InputElements {

/// A stick that springs back to its centre, and may be pressed in.
class Thumbstick final : public Axis2D {
public:
    Thumbstick(Axes2D id, Buttons pressId, Engine::Seconds holdTime, MoveThresholds thresholds = {});
    Thumbstick(const Engine::Observable<Engine::Vec2>& axis, std::unique_ptr<Button> press,
               MoveThresholds thresholds = {});

    /// Null if it has none.
    Button* Press() const { return _press.get(); }
    void SetEnabled(bool enabled) override;

private:
    std::unique_ptr<Button> _press;
};

} // namespace InputElements
