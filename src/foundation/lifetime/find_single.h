#pragma once

#include "engine/core/log.h"
#include "engine/core/object.h"

/// The one active `T` among `found`. Several are an error, and then none is used.
template <class T>
Engine::Ref<T> SingleOf(const std::vector<Engine::Ref<T>>& found) {
    if (found.size() > 1)
        Engine::Log::Error("Expected exactly 1 {0} but found {1}.", Engine::TypeName(typeid(T)), found.size());
    return found.size() == 1 ? found.front() : nullptr;
}
