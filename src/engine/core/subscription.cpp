/*
 * Implements shared handles whose action runs at most once, and the owners that end them. Copies
 * of a Subscription point to one State, so disposing any of them ends all, along with the members
 * added to it. Both kinds of member list go through Append and DisposeAll.
 */
#include "engine/core/subscription.h"

#include "engine/core/log.h"

#include <atomic>
#include <utility>

namespace Engine {
namespace {

std::atomic<std::size_t> liveCount;

} // namespace

struct Subscription::State {
    explicit State(std::function<void()> action) : onDispose(std::move(action)) { ++liveCount; }
    ~State() {
        // Dispose has already counted down for an ended state; this covers one that is dropped
        // without being disposed.
        if (!disposed) --liveCount;
    }

    std::function<void()> onDispose;
    std::vector<Subscription> members;
    bool disposed = false;
};

/// Ended members are swept out before the vector would grow, so one-shot subscriptions do not pile up.
static void Append(std::vector<Subscription>& members, Subscription subscription) {
    if (members.size() == members.capacity()) {
        std::erase_if(members, [](const Subscription& member) { return member.IsDisposed(); });
        // With four members and room for four, three of them ended, one stays and nothing grows;
        // with all four live, room for eight is reserved.
        members.reserve(members.size() * 2);
    }
    members.push_back(std::move(subscription));
}

static void DisposeAll(std::vector<Subscription>& members) {
    // The list is emptied before the loop, so an action that adds to it does not disturb the
    // iteration.
    for (const Subscription& member : std::exchange(members, {})) member.Dispose();
}

Subscription::Subscription(std::function<void()> onDispose) : _state(std::make_shared<State>(std::move(onDispose))) {}

void Subscription::Dispose() const {
    if (IsDisposed()) return;
    const auto state = _state; // The action may destroy this handle.
    // Set before the action runs, so that a nested Dispose returns at once and a nested Add ends
    // its argument.
    state->disposed = true;
    --liveCount;
    if (const auto action = std::exchange(state->onDispose, {})) Log::Guarded("a disposal", action);
    DisposeAll(state->members);
}

bool Subscription::IsDisposed() const {
    return !_state || _state->disposed;
}

void Subscription::Add(Subscription other) const {
    if (IsDisposed())
        other.Dispose();
    else
        Append(_state->members, std::move(other));
}

Subscription Subscription::AddTo(CompositeDisposable& owner) const {
    owner.Add(*this);
    return *this;
}

std::size_t Subscription::LiveCount() {
    return liveCount;
}

void CompositeDisposable::Add(Subscription subscription) {
    if (_disposed)
        subscription.Dispose();
    else
        Append(_members, std::move(subscription));
}

void CompositeDisposable::Clear() {
    DisposeAll(_members);
}

void CompositeDisposable::Dispose() {
    _disposed = true;
    Clear();
}

SerialDisposable& SerialDisposable::operator=(SerialDisposable other) {
    // The old subscription ends with the parameter, after the new one is in place.
    std::swap(_current, other._current);
    return *this;
}

void SerialDisposable::Clear() {
    std::exchange(_current, {}).Dispose();
}

} // namespace Engine
