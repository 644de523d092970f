#pragma once

#include "engine/engine.h"
#include "engine/physics/collider.h"

#include <list>

/// What one collider is in contact with, as reactive values. Whoever makes it owns it, and with it those values.
class ReactiveCollider {
public:
    using Colliders = std::vector<Ref<Engine::Collider>>;

    explicit ReactiveCollider(Engine::Collider& collider);

    Ref<Engine::Collider> Collider() const { return _collider; }
    /// A new list of the colliders that have entered since and not left, of those that pass the filter.
    const ReadOnlyReactiveProperty<Colliders>&
    GetTriggeredColliders(std::function<bool(const Engine::Collider&)> filter = {});
    /// The one last reported to be inside; empty after any has left.
    const ReadOnlyReactiveProperty<Ref<Engine::Collider>>& TriggeredCollider() const { return _triggered; }

private:
    Ref<Engine::Collider> _collider;
    ReadOnlyReactiveProperty<Ref<Engine::Collider>> _triggered;
    std::list<ReactiveProperty<Colliders>> _lists;
    CompositeDisposable _disposable;
};
