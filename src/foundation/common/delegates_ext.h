#pragma once

#include <functional>
#include <optional>

/// Adapters that turn a function which reports success and hands out a value into a plain or an optional value.
namespace Tarvik::Common::Systems {

template <class T, class R>
using TryMethod = std::function<bool(T, R&)>;

namespace DelegatesExt {

template <class T, class R>
std::optional<R> TryGetNullable(const TryMethod<T, R>& tryMethod, T input) {
    R result{};
    return tryMethod(input, result) ? std::optional(result) : std::nullopt;
}

template <class T, class R>
R TryGetDefault(const TryMethod<T, R>& tryMethod, T input) {
    return TryGetNullable(tryMethod, input).value_or(R{});
}

} // namespace DelegatesExt
} // namespace Tarvik::Common::Systems
