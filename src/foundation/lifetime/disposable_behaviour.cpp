#include "foundation/lifetime/disposable_behaviour.h"

void DisposableBehaviour::Dispose() {
    if (std::exchange(_disposed, true)) return;
    Log::Guarded("OnDispose", [this] { OnDispose(); });
    _onDispose.OnNext();
    _onDispose.Dispose();
    Disposable().Dispose();
}
