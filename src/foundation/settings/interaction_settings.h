#pragma once

namespace OsmiraSettings {

/// Implemented by the component that can shrink the user into the body.
class IAntModeState {
public:
    virtual ~IAntModeState() = default;
    virtual bool AntModeEnabled() const = 0;
};

/// Implemented by the component that knows whether either quiz runs.
class IQuizState {
public:
    virtual ~IQuizState() = default;
    virtual bool QuizRunning() const = 0;
};

/// What the user may do in the present scene; the tutorial switches these. The application's locator owns it.
class InteractionSettings {
public:
    static InteractionSettings& Instance();

    bool UndoRedoEnabled() const { return _undoRedoEnabled; }
    void SetUndoRedoEnabled(bool enabled) { _undoRedoEnabled = enabled; }
    bool MoveContainerEnabled() const { return _moveContainerEnabled; }
    void SetMoveContainerEnabled(bool enabled) { _moveContainerEnabled = enabled; }
    /// Switched on, or else in ant mode.
    bool FlyingEnabled() const;
    void SetFlying(bool enabled) { _flyingEnabled = enabled; }
    /// Whether a quiz runs.
    bool TestEnabled() const;

private:
    bool _undoRedoEnabled = true, _moveContainerEnabled = true, _flyingEnabled = false;
};

} // namespace OsmiraSettings
