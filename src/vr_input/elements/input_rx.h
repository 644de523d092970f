#pragma once

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/devices/key_code.h"
#include "engine/scene/world.h"
#include "vr_input/elements/input_ids.h"

struct LogCallbackEventArgs {
    std::string condition;
    Engine::Log::Level logType = Engine::Log::Level::Info;

    std::string ToString() const { return condition + "\n"; }
};

struct SceneUnloadedEventArgs {
    std::string scene;
};

struct ActiveSceneChangedEventArgs {
    std::string current, next;
};

using SceneLoadedEventArgs = Engine::LoadedScene;

/// The keyboard, mouse and gamepad as streams. They are cold: each subscription reads the device once a frame.
namespace InputRx {

Engine::Observable<bool> GetButtonAsObservable(Buttons button);
Engine::Observable<bool> GetButtonAsObservable(std::string name);
Engine::Observable<> GetButtonDownAsObservable(Buttons button);
Engine::Observable<> GetButtonDownAsObservable(std::string name);
Engine::Observable<> GetButtonUpAsObservable(Buttons button);
Engine::Observable<> GetButtonUpAsObservable(std::string name);

Engine::Observable<bool> GetKeyAsObservable(Engine::KeyCode key);
Engine::Observable<> GetKeyDownAsObservable(Engine::KeyCode key);
/// Asks for the key in every frame, so it can be bound anew.
Engine::Observable<> GetKeyDownAsObservable(std::function<Engine::KeyCode()> key);
Engine::Observable<> GetKeyUpAsObservable(Engine::KeyCode key);

Engine::Observable<float> GetAxisAsObservable(Axes axis);
Engine::Observable<float> GetAxisAsObservable(std::string name);
Engine::Observable<Engine::Vec2> GetAxisAsVector2Observable(Axes x, Axes y);
Engine::Observable<Engine::Vec2> GetAxisAsVector2Observable(std::string x, std::string y);

/// In pixels, and only when it changes.
Engine::Observable<Engine::Vec2> MousePositionAsObservable();
Engine::Observable<Engine::Vec2> NormalizedMousePositionAsObservable();
/// From (0, 0) at the bottom left of the screen to (1, 1) at the top right.
Engine::Vec2 NormalizeMousePosition(Engine::Vec2 position);

struct TimedPosition {
    Engine::Vec2 position;
    Engine::Instant time{};
};
/// Where and when the mouse was at the n-th event of `down`, and at the n-th of `up`.
Engine::Observable<std::pair<TimedPosition, TimedPosition>> SwipeStream(Engine::Observable<> down,
                                                                        Engine::Observable<> up);

bool IsVector2DifferenceHorizontal(Engine::Vec2 first, Engine::Vec2 second);
/// `None` for a move of no more than 0.1.
Swipe DetectSwipe(Engine::Vec2 start, Engine::Vec2 end);

/// Each message of the log, from whichever thread, in the frame after it was written.
Engine::Observable<LogCallbackEventArgs> LogCallbackAsObservable();
Engine::Observable<SceneLoadedEventArgs> SceneLoadedAsObservable();
Engine::Observable<SceneUnloadedEventArgs> SceneUnloadedAsObservable();
Engine::Observable<ActiveSceneChangedEventArgs> ActiveSceneChangedAsObservable();

} // namespace InputRx
