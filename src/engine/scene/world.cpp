/*
 * Runs one world frame by frame and owns all that lives in it. `Step` drives the scheduler, the
 * scene graph and the tweens in a fixed order, with scene changes near the start and destruction
 * at the end. Loads and unloads are queued as changes, each with a task that reports how it went.
 * There is at least one scene in the list, and the first is the active one. Free functions such as
 * `NewNode` act on the world current on the calling thread.
 */
#include "engine/scene/world.h"

#include "engine/scene/scene_graph.h"
#include "engine/tween/tween_state.h"

#include <algorithm>
#include <atomic>
#include <map>

namespace Engine {
namespace {

constexpr Instant PreferenceSavePeriod{1};

thread_local World* currentWorld = nullptr;

} // namespace

// Members are destroyed from the last to the first, so the scenes go before the graph they refer
// to. `scheduler` must stay first, because the constructor initializes it by position.
struct World::Machinery {
    struct SceneChange {
        std::string name;
        std::optional<LoadMode> load; ///< Empty for an unload.
        TaskSource<> done;
    };

    Scheduler scheduler;
    Detail::TweenRunner tweens;
    SceneGraph graph;
    std::vector<std::pair<std::size_t, std::shared_ptr<void>>> services;

    std::map<std::string, SceneBuilder> builders;
    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Scene>> scenes; ///< The active one first.
    std::vector<SceneChange> changes;
    Subject<LoadedScene> sceneLoaded;
    Instant nextSave{};
};

World::World() : World(Setup{}) {}

World::World(Setup setup)
    : _setup(std::move(setup)),
      _preferences(_setup.dataFolder.empty() ? Path() : _setup.dataFolder / "preferences.json"),
      _random(_setup.seed),
      _machinery(new Machinery{Scheduler(_setup.startTime)}) {
    MakeCurrent();
    _machinery->persistent.reset(new Scene(_machinery->graph, "Persistent"));
    _machinery->graph.persistentTop = &_machinery->persistent->_top;
    // Stands in until a scene is loaded, so that `ActiveScene` has something to return.
    _machinery->scenes.emplace_back(new Scene(_machinery->graph, ""));
}

World::~World() {
    World* const other = currentWorld == this ? nullptr : currentWorld;
    // Quit and destroy hooks may use the current world, so it has to be this one until they are
    // done.
    MakeCurrent();
    Machinery& m = *_machinery;
    m.graph.RunQuit();
    m.graph.Doom(m.persistent->_top);
    for (const auto& scene : m.scenes) m.graph.Doom(scene->_top);
    m.graph.Reap();
    m.scheduler.Shutdown();
    while (!m.services.empty()) {
        // The newest service goes first, so one that was made on top of older ones can still reach
        // them. Its slot is emptied before the local copy lets go of it, and a service added
        // meanwhile is taken by the loop too.
        const auto [slot, service] = std::move(m.services.back());
        m.services.pop_back();
        _serviceSlots[slot] = nullptr;
    }
    // Takes whatever the shutdown or the services doomed.
    m.graph.Reap();
    // Saves after the services are gone, so that what they write on their way out is kept.
    _preferences.Save();
    _machinery.reset();
    currentWorld = nullptr;
    if (other) other->MakeCurrent();
}

World& World::Current() {
    if (!currentWorld) throw std::logic_error("There is no world on this thread");
    return *currentWorld;
}

void World::MakeCurrent() {
    currentWorld = this;
    Scheduler::SetCurrent(&_machinery->scheduler);
    Detail::TweenRunner::SetCurrent(&_machinery->tweens);
}

void World::Step(Instant realDelta) {
    MakeCurrent();
    Machinery& m = *_machinery;
    const auto run = [&m](Phase phase) {
        // Comes before the hooks of every phase, so that a component made in the phase before gets
        // its first frame ahead of them.
        m.graph.RunFirstFrames();
        m.graph.RunHooks(phase);
        m.scheduler.Run(phase);
    };

    if (_setup.waitForWorkers) m.scheduler.WaitForWorkers();
    m.scheduler.Advance(realDelta);
    m.scheduler.Run(Phase::Input);
    ChangeScenes();
    m.graph.RunFirstFrames();
    while (m.scheduler.NextPhysicsStep()) run(Phase::PhysicsStep);
    // Catches what the last physics step made, before the pointing tasks run.
    m.graph.RunFirstFrames();
    m.scheduler.Run(Phase::Pointing);
    run(Phase::Frame);
    // Tweens come after the frame hooks and before the late ones, so a late hook sees this frame's
    // tweened values.
    m.tweens.Update();
    run(Phase::LateFrame);
    run(Phase::EndOfFrame);
    m.graph.Reap();

    if (const Instant now = m.scheduler.Now(TimeBase::Real); now >= m.nextSave) {
        m.nextSave = now + PreferenceSavePeriod;
        _preferences.Save();
    }
}

void World::SetPaused(bool paused) {
    // Setting the same state again runs no hooks.
    if (std::exchange(_paused, paused) != paused) _machinery->graph.RunPause(paused);
}

void World::RegisterScene(std::string name, SceneBuilder build) {
    _machinery->builders[std::move(name)] = std::move(build);
}

bool World::HasScene(const std::string& name) const {
    return _machinery->builders.contains(name);
}

Task<> World::LoadScene(std::string name, LoadMode mode) {
    _machinery->changes.push_back({std::move(name), mode});
    return _machinery->changes.back().done.GetTask();
}

Task<> World::UnloadScene(std::string name) {
    _machinery->changes.push_back({std::move(name)});
    return _machinery->changes.back().done.GetTask();
}

void World::ChangeScenes() {
    // Takes the whole queue at once, so a change asked for by a builder waits until the next
    // frame. An error goes to the task of its own change, and the rest still run.
    for (const auto& change : std::exchange(_machinery->changes, {})) {
        try {
            if (change.load)
                Load(change.name, *change.load);
            else
                Unload([&](const Scene& scene) { return scene.Name() == change.name; });
            change.done.SetResult();
        } catch (...) {
            change.done.SetError(std::current_exception());
        }
    }
}

void World::Load(const std::string& name, LoadMode mode) {
    Machinery& m = *_machinery;
    // Checked before anything is unloaded, so a wrong name leaves the loaded scenes alone.
    if (!HasScene(name)) throw std::invalid_argument("There is no scene \"" + name + '"');
    if (mode == LoadMode::Single) Unload([](const Scene&) { return true; });

    // The nameless scene that stands in while there is no other takes the name, with whatever was put in it since.
    Scene& scene = mode == LoadMode::Single ? ActiveScene() : *m.scenes.emplace_back(new Scene(m.graph, name));
    scene._top.SetName(name);
    // Works on a copy of the builder, which stays intact even if the builder registers another
    // under the same name.
    m.graph.Build([&, build = m.builders.at(name)] { build(scene); });
    m.sceneLoaded.OnNext({name, mode});
}

void World::Unload(const std::function<bool(const Scene&)>& which) {
    Machinery& m = *_machinery;
    for (const auto& scene : m.scenes)
        if (which(*scene)) m.graph.Doom(scene->_top);
    // Reaps at once rather than at the end of the frame, so the old nodes are gone before a new
    // scene is built.
    m.graph.Reap();
    // The graph does not free a scene's top, which has no parent, so its `_dying` flag still tells
    // which scenes to drop.
    const auto isGone = [](const auto& scene) { return scene->_top._dying; };
    // An additive scene does not move up to active: unloading A from A, B leaves a nameless scene
    // and B.
    if (isGone(m.scenes.front())) m.scenes.emplace(m.scenes.begin(), new Scene(m.graph, ""));
    std::erase_if(m.scenes, isGone);
}

Observable<LoadedScene> World::SceneLoaded() const {
    return _machinery->sceneLoaded;
}

Scene& World::ActiveScene() const {
    return *_machinery->scenes.front();
}

Ref<Scene> World::FindScene(std::string_view name) const {
    for (const auto& scene : _machinery->scenes)
        if (scene->Name() == name) return *scene;
    return {};
}

std::vector<Ref<Scene>> World::LoadedScenes() const {
    std::vector<Ref<Scene>> scenes;
    for (const auto& scene : _machinery->scenes) scenes.emplace_back(*scene);
    return scenes;
}

Scene& World::PersistentScene() const {
    return *_machinery->persistent;
}

std::vector<Component*> World::Search(std::type_index wanted, Node::Test test, Inactive inactive) {
    return _machinery->graph.Find(wanted, test, inactive);
}

void World::FlushPoseChanges() {
    _machinery->graph.FlushPoseChanges();
}

std::size_t World::NodeCount() const {
    return _machinery->graph.nodeCount - _machinery->scenes.size() - 1; // Less each scene's hidden top.
}

std::size_t World::NextServiceSlot() {
    // Counted for the whole process, so a type has the same slot in every world; atomic because
    // worlds may run on several threads.
    static std::atomic<std::size_t> next;
    return next++;
}

void* World::AddService(std::size_t slot, std::shared_ptr<void> service) {
    // Slots of types this world has not used stay null: adding slot 4 first makes five entries,
    // four of them empty.
    if (slot >= _serviceSlots.size()) _serviceSlots.resize(slot + 1);
    _machinery->services.emplace_back(slot, service);
    return _serviceSlots[slot] = service.get();
}

Preferences& Prefs() {
    return World::Current().GetPreferences();
}

Node& NewNode(std::string name) {
    return World::Current().ActiveScene().AddNode(std::move(name));
}

Node& Instantiate(std::string name, const Template& build) {
    return World::Current().ActiveScene().Instantiate(std::move(name), build);
}

float RandomRange(float from, float to) {
    // Draws from the world's own generator, so each call moves its sequence on. From 2 to 4, a
    // draw of 0.25 gives 2.5.
    return from + (to - from) * std::uniform_real_distribution<float>()(World::Current().Random());
}

} // namespace Engine
