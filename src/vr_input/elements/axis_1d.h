#pragma once

#include "vr_input/elements/axis_events.h"
#include "vr_input/elements/input_element.h"

namespace InputElements {

/// A control that travels along one line.
class Axis1D : public InputElement {
public:
    Axes Id() const { return _id; }
    const ReadOnlyReactiveProperty<float>& Value() const { return _events.OnMove(); }
    Observable<> OnMoveStarted() const { return _events.OnMoveStarted(); }
    Observable<> OnMoveCompleted() const { return _events.OnMoveCompleted(); }

protected:
    explicit Axis1D(const Observable<float>& source, Axes id = Axes::None)
        : _id(id), _events(WhileEnabled(source), {}) {}

private:
    const Axes _id;
    AxisEvents<float> _events;
};

} // namespace InputElements
