/*
 * Shuts a component down in a fixed order: the hook, then the notification, then the
 * subscriptions.
 */
#include "foundation/lifetime/disposable_behaviour.h"

#include "engine/core/log.h"

using namespace Engine;

void DisposableBehaviour::Dispose() {
    // Set before the hook runs, so a `Dispose` called from within it, or on destruction after
    // quitting, returns at once.
    if (std::exchange(_disposed, true)) return;
    Log::Guarded("OnDispose", [this] { OnDispose(); });
    _onDispose.OnNext();
    _onDispose.Dispose();
    Disposable().Dispose();
}
