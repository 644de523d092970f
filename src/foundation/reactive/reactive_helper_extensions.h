#pragma once

#include "engine/engine.h"

/// `SelectValue`, `SelectUnit` and `WhereIs` are members of every stream.
namespace ReactiveHelperExtensions {

/// Passes every element on, after writing it and `text` to the log.
template <class T>
Observable<T> Log(const Observable<T>& stream, std::string text = {}) {
    return stream.Do([suffix = text.empty() ? text : ' ' + text](const T& value) {
        if constexpr (std::is_same_v<T, Unit>)
            Engine::Log::Info("(){}", suffix);
        else
            Engine::Log::Info("{}{}", value, suffix);
    });
}

} // namespace ReactiveHelperExtensions
