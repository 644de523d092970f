/*
 * Carries untyped values to callbacks that live as long as their subscription. A sink checks that
 * it has not ended before it calls back; a broadcaster walks its sinks by index and removes ended
 * ones only while no delivery is running.
 */
#include "engine/reactive/sink.h"

#include "engine/core/log.h"

#include <algorithm>
#include <utility>

namespace Engine::Detail {

struct Sink::Callbacks {
    std::function<void(const void*)> next;
    std::function<void()> completed;
};

Sink::Sink(std::function<void(const void*)> next, std::function<void()> completed)
    : Sink(std::make_shared<Callbacks>(Callbacks{std::move(next), std::move(completed)})) {}

Sink::Sink(std::shared_ptr<Callbacks> callbacks) : _callbacks(callbacks), _life([callbacks] {}) {}

void Sink::Next(const void* value) const {
    if (_life.IsDisposed()) return;
    // The locked pointer keeps the callbacks alive while one runs, even if it ends its own
    // subscription.
    Log::Guarded("a handler", [&, callbacks = _callbacks.lock()] { callbacks->next(value); });
}

void Sink::Complete() const {
    if (_life.IsDisposed()) return;
    // Locked before the disposal, which gives up the callbacks that are still to be called.
    const auto callbacks = _callbacks.lock();
    _life.Dispose();
    if (callbacks->completed) Log::Guarded("a handler", callbacks->completed);
}

void Broadcaster::Add(Sink sink) {
    if (_completed) return sink.Complete();
    if (_disposed) return sink.Life().Dispose();
    if (_sinks.size() == _sinks.capacity()) Sweep();
    _sinks.push_back(std::move(sink));
}

void Broadcaster::Next(const void* value) {
    // A count, not a flag, since deliveries nest: an inner one that swept would shift the indices
    // of the outer loop.
    ++_deliveries;
    // By index and up to the present size: handlers may subscribe, and newcomers do not get this value.
    for (std::size_t i = 0, count = _sinks.size(); i < count && !IsEnded(); ++i) _sinks[i].Next(value);
    --_deliveries;
    Sweep();
}

void Broadcaster::Complete() {
    if (IsEnded()) return;
    _completed = true;
    // The list is emptied first, so handlers cannot disturb this loop, and a `Next` under way
    // stops at `IsEnded` before it indexes the empty list.
    for (const Sink& sink : std::exchange(_sinks, {})) sink.Complete();
}

void Broadcaster::Dispose() {
    _disposed = true;
    for (const Sink& sink : std::exchange(_sinks, {})) sink.Life().Dispose();
}

bool Broadcaster::HasSinks() const {
    return std::ranges::any_of(_sinks, [](const Sink& sink) { return !sink.Life().IsDisposed(); });
}

void Broadcaster::Sweep() {
    if (_deliveries == 0) std::erase_if(_sinks, [](const Sink& sink) { return sink.Life().IsDisposed(); });
}

} // namespace Engine::Detail
