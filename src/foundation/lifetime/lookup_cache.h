#pragma once

#include "engine/engine.h"

/// Remembers one component of each class for a locator, and looks again whenever that one is not alive.
class LookupCache {
public:
    template <class T, class Lookup>
    Ref<T> Get(Lookup lookup) {
        if (const Ref<Component> known = _found[typeid(T)]) return known.As<T>();
        const Ref<T> found = lookup();
        Set(found);
        return found;
    }
    template <class T>
    void Set(const Ref<T>& component) {
        _found[typeid(T)] = component;
    }

private:
    std::unordered_map<std::type_index, Ref<Component>> _found;
};
