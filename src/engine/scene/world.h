#pragma once

#include "engine/core/preferences.h"
#include "engine/reactive/subject.h"
#include "engine/scene/scene.h"
#include "engine/tasks/task.h"

#include <random>
#include <typeindex>

namespace Engine {

/// Everything that runs: scenes, clock, tasks, tweens, preferences and services. A program or a test makes one, calls
/// `Step` for each frame, and drops it; nothing is left over for the next. It knows nothing of devices or drawing.
class World {
public:
    struct Setup {
        /// Where the user's files go. If empty, preferences live in memory only.
        Path dataFolder;
        std::uint32_t seed = 1;
        std::chrono::system_clock::time_point startTime = std::chrono::sys_days(std::chrono::year(2025) / 1 / 1);
        /// Each frame first waits for `RunOnWorker` jobs, so that a run on a fixed clock always goes the same way.
        /// A program on the real clock switches it off.
        bool waitForWorkers = true;
        bool development = false;
    };

    /// Makes itself the current world.
    explicit World(Setup setup);
    World();
    /// Quits, and then destroys everything.
    ~World();

    static World& Current();
    /// Only for a process with several worlds, between their frames; `Step` does it too.
    void MakeCurrent();

    /// One frame, `realDelta` after the last: input, scene loads, first frames, physics steps, frame, timers and tasks,
    /// tweens, late frame, end of frame, destruction.
    void Step(Instant realDelta);
    void SetPaused(bool paused);
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    void SetWaitForWorkers(bool wait) { _setup.waitForWorkers = wait; }

    void RegisterScene(std::string name, SceneBuilder build);
    bool HasScene(const std::string& name) const;
    /// Happens at the start of the next frame. The task fails for an unknown scene or a builder that throws.
    Task<> LoadScene(std::string name, LoadMode mode = LoadMode::Single);
    /// Happens at the start of the next frame, in order with the loads. Harmless for a scene that is not loaded.
    Task<> UnloadScene(std::string name);
    /// Fires after the scene's create and enable hooks, and before its first frames.
    Observable<LoadedScene> SceneLoaded() const;
    /// The one last loaded singly, where new top-level nodes go; at first an empty one without a name.
    Scene& ActiveScene() const;
    Ref<Scene> FindScene(std::string_view name) const;
    /// In the order of loading.
    std::vector<Ref<Scene>> LoadedScenes() const;
    /// Holds the nodes that are kept across scene loads.
    Scene& PersistentScene() const;

    /// The components of a class or interface, in the order in which they entered the world. Uses an index.
    template <class T>
    std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) {
        return Node::CastAll<T>(Search(typeid(T), &Node::Is<T>, inactive));
    }
    template <class T>
    Ref<T> Find(Inactive inactive = Inactive::Skip) {
        const auto found = Search(typeid(T), &Node::Is<T>, inactive);
        return Node::Cast<T>(found.empty() ? nullptr : found.front());
    }
    /// Delivers `OnPoseChanged` for whatever has moved since the last call.
    void FlushPoseChanges();
    std::size_t NodeCount() const;

    /// The world's one `T`, default-constructed on first use. It outlives every node, and those made after it. This is
    /// the place for what would otherwise be static; a service that works each frame subscribes to `EveryFrame`.
    template <class T>
    T& Service() {
        static const std::size_t slot = NextServiceSlot();
        if (void* service = FindService(slot)) return *static_cast<T*>(service);
        return *static_cast<T*>(AddService(slot, std::make_shared<T>()));
    }

    Preferences& GetPreferences() { return _preferences; }
    const Path& DataFolder() const { return _setup.dataFolder; }
    bool IsDevelopment() const { return _setup.development; }
    std::mt19937& Random() { return _random; }
    /// The seed of `Random`, for a draw of its own that nothing else moves.
    std::uint32_t Seed() const { return _setup.seed; }

private:
    struct Machinery;
    void ChangeScenes();
    void Load(const std::string& name, LoadMode mode);
    void Unload(const std::function<bool(const Scene&)>& which);
    std::vector<Component*> Search(std::type_index wanted, Node::Test test, Inactive inactive);
    static std::size_t NextServiceSlot();
    void* FindService(std::size_t slot) const { return slot < _serviceSlots.size() ? _serviceSlots[slot] : nullptr; }
    void* AddService(std::size_t slot, std::shared_ptr<void> service);

    Setup _setup;
    Preferences _preferences;
    std::mt19937 _random;
    std::vector<void*> _serviceSlots;
    std::unique_ptr<Machinery> _machinery;
    bool _paused = false, _quitRequested = false;
};

// The common things, on the current world.

template <class T>
Ref<T> Find(Inactive inactive = Inactive::Skip) {
    return World::Current().Find<T>(inactive);
}
template <class T>
std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) {
    return World::Current().FindAll<T>(inactive);
}
template <class T>
T& Service() {
    return World::Current().Service<T>();
}
Preferences& Prefs();
/// An empty node at the top of the active scene.
Node& NewNode(std::string name);
/// A node built from a template, at the top of the active scene.
Node& Instantiate(std::string name, const Template& build);
/// Uniform in [from, to).
float RandomRange(float from, float to);

} // namespace Engine
