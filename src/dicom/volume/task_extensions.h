#pragma once

#include "engine/tasks/waits.h"

namespace Dicom::Scene::TaskExtensions {

/// Runs a blocking call, such as one to the shared-data service, on a thread of its own, so that no frame waits for it.
/// Cancelling abandons only the wait: the call runs on to its end unobserved, so it must own what it uses. With a token
/// that is already cancelled, nothing starts.
template <class F, class T = std::invoke_result_t<F>>
Engine::Task<T> RunWithWait(F call, Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const auto running = Engine::RunDetached(std::move(call));
    co_await Engine::WaitUntil([&running] { return running.IsCompleted(); }, token);
    co_return co_await running;
}

} // namespace Dicom::Scene::TaskExtensions
