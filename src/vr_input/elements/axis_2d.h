#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/elements/axis_events.h"
#include "vr_input/elements/input_element.h"

namespace InputElements {

/// A control that moves in a plane, with right and up positive.
class Axis2D : public InputElement {
public:
    /// Empty unless it polls one of the engine's pairs of axes.
    std::optional<Axes2D> Id() const { return _id; }
    const Engine::ReadOnlyReactiveProperty<Engine::Vec2>& Value() const { return _events.OnMove(); }
    Engine::Observable<> OnMoveStarted() const { return _events.OnMoveStarted(); }
    Engine::Observable<> OnMoveCompleted() const { return _events.OnMoveCompleted(); }
    /// Once for each move: when it passes half of its travel, or else as it ends.
    virtual Engine::Observable<Swipe> OnSwipe() const { return _onSwipe; }

protected:
    Axis2D(const Engine::Observable<Engine::Vec2>& source, MoveThresholds thresholds);
    Axis2D(Axes2D id, MoveThresholds thresholds);

private:
    void EndSwipe();

    std::optional<Axes2D> _id;
    AxisEvents<Engine::Vec2> _events;
    Engine::Subject<Swipe> _onSwipe;
    bool _swiping = false;
    Engine::CompositeDisposable _disposable;
};

/// W, A, S and D, or the arrows, as one axis.
class KeyboardAxis final : public Axis2D {
public:
    explicit KeyboardAxis(Axes2D id) : Axis2D(id, {}) {}
};

} // namespace InputElements
