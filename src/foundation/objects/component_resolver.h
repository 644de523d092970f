#pragma once

#include "engine/engine.h"

namespace Common {

/// Says which components stand for a node, for code that asks what it has hit.
class IResolver {
public:
    virtual ~IResolver() = default;

    template <class T>
    Ref<T> GetComponent(const Node& node) const {
        for (const Ref<Component>& component : ComponentsOf(node))
            if (const Ref<T> wanted = component.As<T>()) return wanted;
        return nullptr;
    }
    template <class T>
    Ref<T> GetComponent(const Component& component) const {
        return GetComponent<T>(component.GetNode());
    }

protected:
    virtual std::vector<Ref<Component>> ComponentsOf(const Node& node) const = 0;
};

/// The plain answer: the node's own components.
class ComponentResolver final : public IResolver {
public:
    static const ComponentResolver& Instance() {
        static const ComponentResolver resolver;
        return resolver;
    }

private:
    std::vector<Ref<Component>> ComponentsOf(const Node& node) const override { return node.GetAll<Component>(); }
};

} // namespace Common
