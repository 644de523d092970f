/*
 * Loads the meshes of the male body system by system, and reports how many there are, how long it
 * all took and the costliest single frame. Every step of the world goes through one helper, which
 * keeps the highest processor time of the main thread, while the loading is polled from frame to
 * frame.
 */
#include "anatomy_data/database/anatomy_database.h"
#include "anatomy_data/modules/systems_module.h"
#include "anatomy_data/pack/content_pack.h"
#include "anatomy_data/spawning/mesh_item_instance.h"
#include "anatomy_data/spawning/typed_spawnable_instance_provider.h"
#include "engine/scene/world.h"
#include "suite.h"

#include <ctime>
#include <thread>

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using namespace Database;

/// Of this thread alone, so that the workers' share of the cores does not count.
double CpuMs(const std::function<void()>& work) {
    const auto now = [] {
        timespec time{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        // Seconds and nanoseconds both become milliseconds: 1 s and 500,000 ns give 1000.5.
        return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

/// Loads and shows every system in turn, with nothing drawn. Takes a pack's folder.
const Bench::Suite ModelParts("model-parts", [](Bench::Suite::Arguments arguments) {
    const ContentPack pack(arguments.empty() ? ContentPack::DefaultFolder() : Path(arguments[0]));
    const AnatomyDatabase database({}, pack.ReadDatabases());
    World world({.waitForWorkers = false});
    ObjectSpawner::TypedSpawnableInstanceProvider<Views::MeshItemInstanceCollection> parts{
        ObjectSpawner::SpawnableDatabase(pack)};

    double worstFrame = 0;
    const auto frame = [&](const std::function<void()>& before) {
        // The commas run the three in order within one measurement: the caller's work, the world's
        // step, then the flush of the poses that these changed.
        worstFrame = std::max(worstFrame, CpuMs([&] { before(), world.Step(11ms), world.FlushPoseChanges(); }));
        // Leaves the workers time between frames. It lies outside CpuMs, and a sleeping thread
        // uses no processor time anyway.
        std::this_thread::sleep_for(2ms);
    };
    const double total = Bench::MedianMs(1, [&] {
        for (const AnatomySystem* system : database.GetAvailableSystems(DatabaseType::Male)) {
            const auto ids = Modules::SpawnableIdsOfSystems(database, {system->Id}, DatabaseType::Male, std::nullopt);
            // The next system is requested only when this one has been loaded and shown, so the
            // loads do not overlap.
            const auto request = parts.RequestInstances(ids);
            while (!request.IsCompleted()) frame([] {});
            // Showing the parts happens inside a frame, so a system with many parts can set the
            // worst one.
            frame([&] {
                for (const auto& part : request.Result()) part->GetNode().SetActive(true);
            });
        }
    });
    Bench::Report("model_parts.meshes", double(FindAll<Views::MeshItemInstance>().size()));
    Bench::Report("model_parts.load_all_ms", total);
    Bench::Report("model_parts.worst_frame_ms", worstFrame);
});

} // namespace
