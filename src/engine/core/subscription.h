#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class CompositeDisposable;

/// A handle on something that goes on until it is disposed. Copies share it, and dropping one ends nothing: give it to
/// a `CompositeDisposable` or `SerialDisposable`. Disposing twice, or disposing an empty handle, is harmless.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> onDispose);

    void Dispose() const;
    bool IsDisposed() const;
    /// `other` ends with this one, or at once if this one has ended.
    void Add(Subscription other) const;
    Subscription AddTo(CompositeDisposable& owner) const;

    /// How many have not ended, in the whole process. For finding leaks.
    static std::size_t LiveCount();

private:
    struct State;
    std::shared_ptr<State> _state;
};

/// Owns subscriptions, and ends them when it is cleared, disposed or destroyed.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() { Dispose(); }
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    void Add(Subscription subscription);
    /// Ends the members; the composite can be used again.
    void Clear();
    /// Ends the members, and whatever is added later.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    std::vector<Subscription> _members;
    bool _disposed = false;
};

/// Owns one subscription: assigning another, or being destroyed, ends it.
class SerialDisposable {
public:
    SerialDisposable() = default;
    SerialDisposable(Subscription subscription) : _current(std::move(subscription)) {}
    SerialDisposable(SerialDisposable&& other) noexcept = default;
    SerialDisposable& operator=(SerialDisposable other);
    ~SerialDisposable() { Clear(); }

    void Clear();
    explicit operator bool() const { return !_current.IsDisposed(); }

private:
    Subscription _current;
};

} // namespace Engine
