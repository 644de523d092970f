#pragma once

#include "engine/scene/node.h"

namespace Common {

/// Says which components stand for a node, for code that asks what it has hit.
class IResolver {
public:
    virtual ~IResolver() = default;

    template <class T>
    Engine::Ref<T> GetComponent(const Engine::Node& node) const {
        for (const Engine::Ref<Engine::Component>& component : ComponentsOf(node))
            if (const Engine::Ref<T> wanted = component.As<T>()) return wanted;
        return nullptr;
    }
    template <class T>
    Engine::Ref<T> GetComponent(const Engine::Component& component) const {
        return GetComponent<T>(component.GetNode());
    }

protected:
    virtual std::vector<Engine::Ref<Engine::Component>> ComponentsOf(const Engine::Node& node) const = 0;
};

/// The plain answer: the node's own components.
class ComponentResolver final : public IResolver {
public:
    static const ComponentResolver& Instance() {
        static const ComponentResolver resolver;
        return resolver;
    }

private:
    std::vector<Engine::Ref<Engine::Component>> ComponentsOf(const Engine::Node& node) const override {
        return node.GetAll<Engine::Component>();
    }
};

} // namespace Common
