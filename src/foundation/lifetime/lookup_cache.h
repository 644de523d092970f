#pragma once

#include "engine/scene/node.h"

/// Remembers one component of each class for a locator, and looks again whenever that one is not alive.
class LookupCache {
public:
    template <class T, class Lookup>
    Engine::Ref<T> Get(Lookup lookup) {
        if (const Engine::Ref<Engine::Component> known = _found[typeid(T)]) return known.As<T>();
        const Engine::Ref<T> found = lookup();
        Set(found);
        return found;
    }
    template <class T>
    void Set(const Engine::Ref<T>& component) {
        _found[typeid(T)] = component;
    }

private:
    std::unordered_map<std::type_index, Engine::Ref<Engine::Component>> _found;
};
