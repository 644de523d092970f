/*
 * Polls the input device on the engine's frame stream and turns what it finds into observables,
 * and does the same for log messages and unloaded scenes. The overloads that take an enum look up
 * its name and pass it to the string ones, where the reading happens. State that must last between
 * events, such as unpaired swipe ends, waiting messages or the last list of scenes, is made inside
 * `Create`, so each subscription starts with its own.
 */
#include "vr_input/elements/input_rx.h"

#include "engine/devices/input.h"
#include "engine/reactive/frame_streams.h"

#include <deque>
#include <mutex>

using namespace Engine;

namespace InputRx {
namespace {

const Input& Device() {
    return Service<Input>();
}

/// Holds the log's messages until the main thread fetches them.
class LogInbox {
public:
    // Empties the inbox under the lock, but the messages are handled outside it, so an observer
    // that logs meanwhile does not deadlock; its message waits for the next frame.
    std::vector<LogCallbackEventArgs> Take() {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_messages, {});
    }

private:
    std::mutex _mutex;
    std::vector<LogCallbackEventArgs> _messages;
    // Declared last, so that the mutex and the list exist before it listens and are destroyed
    // after it.
    Log::Listener _listener{[this](Log::Level level, std::string_view text) {
        const std::scoped_lock lock(_mutex);
        _messages.push_back({std::string(text), level});
    }};
};

using SceneList = std::vector<std::pair<Ref<Scene>, std::string>>;

// Names are copied now, because a scene that has been unloaded can no longer be asked for its own.
SceneList ListScenes() {
    SceneList scenes;
    for (const Ref<Scene>& scene : World::Current().LoadedScenes()) scenes.emplace_back(scene, scene->Name());
    return scenes;
}

} // namespace

Observable<bool> GetButtonAsObservable(Buttons button) {
    return GetButtonAsObservable(std::string(NameOf(button)));
}

Observable<bool> GetButtonAsObservable(std::string name) {
    return EveryFrame().Select([name] { return Device().Button(name).held; });
}

Observable<> GetButtonDownAsObservable(Buttons button) {
    return GetButtonDownAsObservable(std::string(NameOf(button)));
}

Observable<> GetButtonDownAsObservable(std::string name) {
    return EveryFrame().Where([name] { return Device().Button(name).down; });
}

Observable<> GetButtonUpAsObservable(Buttons button) {
    return GetButtonUpAsObservable(std::string(NameOf(button)));
}

Observable<> GetButtonUpAsObservable(std::string name) {
    return EveryFrame().Where([name] { return Device().Button(name).up; });
}

Observable<bool> GetKeyAsObservable(KeyCode key) {
    return EveryFrame().Select([key] { return Device().Key(key).held; });
}

Observable<> GetKeyDownAsObservable(KeyCode key) {
    return GetKeyDownAsObservable([key] { return key; });
}

Observable<> GetKeyDownAsObservable(std::function<KeyCode()> key) {
    return EveryFrame().Where([key] { return Device().Key(key()).down; });
}

Observable<> GetKeyUpAsObservable(KeyCode key) {
    return EveryFrame().Where([key] { return Device().Key(key).up; });
}

Observable<float> GetAxisAsObservable(Axes axis) {
    return GetAxisAsObservable(std::string(NameOf(axis)));
}

Observable<float> GetAxisAsObservable(std::string name) {
    return EveryFrame().Select([name] { return Device().Axis(name); });
}

Observable<Vec2> GetAxisAsVector2Observable(Axes x, Axes y) {
    return GetAxisAsVector2Observable(std::string(NameOf(x)), std::string(NameOf(y)));
}

Observable<Vec2> GetAxisAsVector2Observable(std::string x, std::string y) {
    return EveryFrame().Select([x, y] { return Vec2(Device().Axis(x), Device().Axis(y)); });
}

Observable<Vec2> MousePositionAsObservable() {
    return EveryFrame().Select([] { return Device().MousePosition(); }).DistinctUntilChanged();
}

Observable<Vec2> NormalizedMousePositionAsObservable() {
    return MousePositionAsObservable().Select(&NormalizeMousePosition);
}

Vec2 NormalizeMousePosition(Vec2 position) {
    // The size is raised to at least 1 to avoid a division by zero. On a 1920 by 1080 screen,
    // (960, 270) gives (0.5, 0.25).
    return position / Vec2(glm::max(Device().ScreenSize(), 1));
}

// Each side queues its events until the other has a match. For down, down, up, the first down goes
// out with the up, and the second waits for the next up.
Observable<std::pair<TimedPosition, TimedPosition>> SwipeStream(Observable<> down, Observable<> up) {
    using Pair = std::pair<TimedPosition, TimedPosition>;
    return Observable<Pair>::Create([=](const Observer<Pair>& out) {
        const auto waiting = std::make_shared<std::array<std::deque<TimedPosition>, 2>>();
        const auto note = [=](std::size_t side) {
            auto& [downs, ups] = *waiting;
            (*waiting)[side].push_back({Device().MousePosition(), Time::Now(TimeBase::Real)});
            if (downs.empty() || ups.empty()) return;
            const Pair pair{downs.front(), ups.front()};
            // The pair leaves the queues before it is sent, so an observer that sets off another
            // event finds them in order.
            downs.pop_front();
            ups.pop_front();
            out.OnNext(pair);
        };
        down.Feed(out, [note] { note(0); });
        up.Feed(out, [note] { note(1); });
    });
}

bool IsVector2DifferenceHorizontal(Vec2 first, Vec2 second) {
    return std::abs(first.x - second.x) > std::abs(first.y - second.y);
}

Swipe DetectSwipe(Vec2 start, Vec2 end) {
    if (glm::distance(start, end) <= 0.1f) return Swipe::None;
    // An exact diagonal counts as vertical, since the horizontal test is strict: (0, 0) to (0.3,
    // 0.3) is `Up`.
    if (IsVector2DifferenceHorizontal(start, end)) return start.x <= end.x ? Swipe::Right : Swipe::Left;
    return start.y <= end.y ? Swipe::Up : Swipe::Down;
}

Observable<LogCallbackEventArgs> LogCallbackAsObservable() {
    return Observable<LogCallbackEventArgs>::Create([](const Observer<LogCallbackEventArgs>& out) {
        // The inbox is held by a shared pointer because a mutex cannot be copied along with the
        // callback.
        EveryFrame().Feed(out, [out, inbox = std::make_shared<LogInbox>()] {
            for (const LogCallbackEventArgs& message : inbox->Take()) out.OnNext(message);
        });
    });
}

Observable<SceneLoadedEventArgs> SceneLoadedAsObservable() {
    return World::Current().SceneLoaded();
}

Observable<SceneUnloadedEventArgs> SceneUnloadedAsObservable() {
    return Observable<SceneUnloadedEventArgs>::Create([](const Observer<SceneUnloadedEventArgs>& out) {
        EveryFrame().Feed(out, [out, known = ListScenes()]() mutable {
            // A fresh list replaces the old one before the old is searched, so a scene that has
            // gone is reported once.
            for (const auto& [scene, name] : std::exchange(known, ListScenes()))
                if (!scene) out.OnNext({name});
        });
    });
}

Observable<ActiveSceneChangedEventArgs> ActiveSceneChangedAsObservable() {
    return Observable<ActiveSceneChangedEventArgs>::Create([](const Observer<ActiveSceneChangedEventArgs>& out) {
        SceneLoadedAsObservable().Feed(
            out, [out, current = World::Current().ActiveScene().Name()](const LoadedScene& loaded) mutable {
                // An additive load is ignored. With A active, loading B singly, C additively and D
                // singly gives (A, B) and (B, D).
                if (loaded.mode == LoadMode::Single) out.OnNext({std::exchange(current, loaded.name), loaded.name});
            });
    });
}

} // namespace InputRx
