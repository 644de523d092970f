#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/node.h"

#include <list>

/// What one collider is in contact with, as reactive values. Whoever makes it owns it, and with it those values.
class ReactiveCollider {
public:
    using Colliders = std::vector<Engine::Ref<Engine::Collider>>;

    explicit ReactiveCollider(Engine::Collider& collider);

    Engine::Ref<Engine::Collider> Collider() const { return _collider; }
    /// A new list of the colliders that have entered since and not left, of those that pass the filter.
    const Engine::ReadOnlyReactiveProperty<Colliders>&
    GetTriggeredColliders(std::function<bool(const Engine::Collider&)> filter = {});
    /// The one last reported to be inside; empty after any has left.
    const Engine::ReadOnlyReactiveProperty<Engine::Ref<Engine::Collider>>& TriggeredCollider() const {
        return _triggered;
    }

private:
    Engine::Ref<Engine::Collider> _collider;
    Engine::ReadOnlyReactiveProperty<Engine::Ref<Engine::Collider>> _triggered;
    std::list<Engine::ReactiveProperty<Colliders>> _lists;
    Engine::CompositeDisposable _disposable;
};
