#pragma once

#include "engine/engine.h"

/// The one active `T` among `found`. Several are an error, and then none is used.
template <class T>
Ref<T> SingleOf(const std::vector<Ref<T>>& found) {
    if (found.size() > 1) Log::Error("Expected exactly 1 {0} but found {1}.", TypeName(typeid(T)), found.size());
    return found.size() == 1 ? found.front() : nullptr;
}
