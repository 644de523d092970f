#pragma once

#include "engine/tasks/waits.h"

namespace Dicom::Scene::TaskExtensions {

/// Runs a blocking call on a worker. Cancelling abandons only the wait: the call runs on to its end unobserved, so it
/// must own what it uses. With a token that is already cancelled, nothing starts.
template <class F, class T = std::invoke_result_t<F>>
Engine::Task<T> RunWithWait(F call, Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const auto running = Engine::RunOnWorker(std::move(call));
    co_await Engine::WaitUntil([&running] { return running.IsCompleted(); }, token);
    co_return co_await running;
}

} // namespace Dicom::Scene::TaskExtensions
