#pragma once

#include "engine/devices/key_code.h"
#include "engine/engine.h"
#include "vr_input/elements/input_ids.h"

struct LogCallbackEventArgs {
    std::string condition;
    Log::Level logType = Log::Level::Info;

    std::string ToString() const { return condition + "\n"; }
};

struct SceneUnloadedEventArgs {
    std::string scene;
};

struct ActiveSceneChangedEventArgs {
    std::string current, next;
};

using SceneLoadedEventArgs = LoadedScene;

/// The keyboard, mouse and gamepad as streams. They are cold: each subscription reads the device once a frame.
namespace InputRx {

Observable<bool> GetButtonAsObservable(Buttons button);
Observable<bool> GetButtonAsObservable(std::string name);
Observable<> GetButtonDownAsObservable(Buttons button);
Observable<> GetButtonDownAsObservable(std::string name);
Observable<> GetButtonUpAsObservable(Buttons button);
Observable<> GetButtonUpAsObservable(std::string name);

Observable<bool> GetKeyAsObservable(KeyCode key);
Observable<> GetKeyDownAsObservable(KeyCode key);
/// Asks for the key in every frame, so it can be bound anew.
Observable<> GetKeyDownAsObservable(std::function<KeyCode()> key);
Observable<> GetKeyUpAsObservable(KeyCode key);

Observable<float> GetAxisAsObservable(Axes axis);
Observable<float> GetAxisAsObservable(std::string name);
Observable<Vec2> GetAxisAsVector2Observable(Axes x, Axes y);
Observable<Vec2> GetAxisAsVector2Observable(std::string x, std::string y);

/// In pixels, and only when it changes.
Observable<Vec2> MousePositionAsObservable();
Observable<Vec2> NormalizedMousePositionAsObservable();
/// From (0, 0) at the bottom left of the screen to (1, 1) at the top right.
Vec2 NormalizeMousePosition(Vec2 position);

struct TimedPosition {
    Vec2 position;
    Instant time{};
};
/// Where and when the mouse was at the n-th event of `down`, and at the n-th of `up`.
Observable<std::pair<TimedPosition, TimedPosition>> SwipeStream(Observable<> down, Observable<> up);

bool IsVector2DifferenceHorizontal(Vec2 first, Vec2 second);
/// `None` for a move of no more than 0.1.
Swipe DetectSwipe(Vec2 start, Vec2 end);

/// Each message of the log, from whichever thread, in the frame after it was written.
Observable<LogCallbackEventArgs> LogCallbackAsObservable();
Observable<SceneLoadedEventArgs> SceneLoadedAsObservable();
Observable<SceneUnloadedEventArgs> SceneUnloadedAsObservable();
Observable<ActiveSceneChangedEventArgs> ActiveSceneChangedAsObservable();

} // namespace InputRx
