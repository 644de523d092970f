#include "engine/assets/unused_assets.h"

#include "engine/core/log.h"
#include "engine/tasks/waits.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace Engine {
namespace {

/// Of this process, in megabytes.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / double(1 << 20);
}

} // namespace

Task<> UnloadUnusedAssets() {
    // The nodes that let go are destroyed at the end of this frame, and the renderer frees what it alone still held in
    // the next.
    co_await DelayFrames(2);
    const double given = co_await RunOnWorker([] {
        const double before = ResidentMegabytes();
        ::malloc_trim(0);
        return before - ResidentMegabytes();
    });
    Log::Info("Unused assets unloaded, {:.0f} MB given back", given);
}

} // namespace Engine
