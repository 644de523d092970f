#pragma once

#include "engine/tasks/task.h"

namespace Engine {

/// Gives back to the system the memory of assets that nothing holds any longer. Their last holders free them as they
/// let go, a mesh that only the renderer still drew with the next frame, but the heap keeps what they took for later
/// allocations; here it hands its free pages back, and logs how much the process's resident memory fell. It waits two
/// frames for the renderer, then works on a worker; nobody need wait for it.
Task<> UnloadUnusedAssets();

} // namespace Engine
