/*
 * Gives a stream of numbers as a control's present value, with events as each move starts and
 * ends.
 */
#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/elements/axis_events.h"
#include "vr_input/elements/input_element.h"

namespace InputElements {

/// A control that travels along one line.
class Axis1D : public InputElement {
public:
    Axes Id() const { return _id; }
    const Engine::ReadOnlyReactiveProperty<float>& Value() const { return _events.OnMove(); }
    Engine::Observable<> OnMoveStarted() const { return _events.OnMoveStarted(); }
    Engine::Observable<> OnMoveCompleted() const { return _events.OnMoveCompleted(); }

protected:
    // The empty braces take the default thresholds of 0.005. Size counts and sign does not: -0.5
    // is a move, and 0.004 from rest is none.
    explicit Axis1D(const Engine::Observable<float>& source, Axes id = Axes::None)
        : _id(id), _events(WhileEnabled(source), {}) {}

private:
    const Axes _id;
    AxisEvents<float> _events;
};

} // namespace InputElements
