#pragma once

#include "engine/core/log.h"
#include "engine/scene/node.h"

/// `SelectValue`, `SelectUnit` and `WhereIs` are members of every stream.
namespace ReactiveHelperExtensions {

/// Passes every element on, after writing it and `text` to the log.
template <class T>
Engine::Observable<T> Log(const Engine::Observable<T>& stream, std::string text = {}) {
    return stream.Do([suffix = text.empty() ? text : ' ' + text](const T& value) {
        if constexpr (std::is_same_v<T, Engine::Unit>)
            Engine::Log::Info("(){}", suffix);
        else
            Engine::Log::Info("{}{}", value, suffix);
    });
}

} // namespace ReactiveHelperExtensions
