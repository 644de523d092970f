#pragma once

#include <cstddef>
#include <functional>

/// The process's pool of worker threads. The application usually reaches it through `RunOnWorker`.
/// The pool is never joined, so abandoned work does not hold up quitting.
namespace Engine {

/// Runs `job` on some worker. It must own what it uses.
void PostToWorker(std::function<void()> job);

/// Calls `body` for 0 to `count` - 1 across the cores, and returns when all are done. The caller works too, so it may
/// be a worker itself. The first exception stops further calls and is rethrown.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body);

} // namespace Engine
