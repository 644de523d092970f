#pragma once

#include "engine/core/subscription.h"

#include <functional>
#include <memory>
#include <vector>

/// The untyped machinery under `Observable<T>`, kept out of the templates so that they compile quickly.
namespace Engine::Detail {

/// The receiving end of one subscription. Copies share it. Once it has ended it never calls back again.
class Sink {
public:
    Sink(std::function<void(const void*)> next, std::function<void()> completed);

    void Next(const void* value) const;
    void Complete() const;
    const Subscription& Life() const { return _life; }

private:
    struct Callbacks;
    Sink(std::shared_ptr<Callbacks> callbacks);

    // The subscription owns the callbacks, so ending it frees what they captured.
    std::weak_ptr<Callbacks> _callbacks;
    Subscription _life;
};

/// Delivers to its sinks in the order they came. Anything may happen to it during a delivery, short of being freed.
class Broadcaster {
public:
    void Add(Sink sink);
    void Next(const void* value);
    void Complete();
    /// Ends every subscription, present and future, without a word.
    void Dispose();
    bool HasSinks() const;
    bool IsEnded() const { return _completed || _disposed; }

private:
    void Sweep();

    std::vector<Sink> _sinks;
    int _deliveries = 0;
    bool _completed = false, _disposed = false;
};

} // namespace Engine::Detail
