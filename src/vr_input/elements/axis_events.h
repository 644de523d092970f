#pragma once

#include "engine/scene/node.h"

namespace InputElements {

/// How far from rest an axis must be for a move to start, and how near for it to end.
struct MoveThresholds {
    float start = 0.005f, end = 0.005f;
};

/// The value of an axis (`float` or `Vec2`), and the start and end of its moves. An element owns it.
template <class T>
class AxisEvents {
public:
    AxisEvents(const Engine::Observable<T>& source, MoveThresholds thresholds)
        : _value(source), _thresholds(thresholds) {
        _watch = _value.Subscribe([this](const T& value) { Moved(glm::length(value)); });
    }

    const Engine::ReadOnlyReactiveProperty<T>& OnMove() const { return _value; }
    Engine::Observable<> OnMoveStarted() const { return _onMoveStarted; }
    Engine::Observable<> OnMoveCompleted() const { return _onMoveCompleted; }

private:
    void Moved(float magnitude) {
        const bool moving = magnitude >= (_moving ? _thresholds.end : _thresholds.start);
        if (std::exchange(_moving, moving) != moving) (moving ? _onMoveStarted : _onMoveCompleted).OnNext();
    }

    Engine::ReadOnlyReactiveProperty<T> _value;
    const MoveThresholds _thresholds;
    Engine::Subject<> _onMoveStarted, _onMoveCompleted;
    bool _moving = false;
    Engine::SerialDisposable _watch;
};

} // namespace InputElements
