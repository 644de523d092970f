#pragma once

#include "engine/scene/node.h"

/// Finds the objects of a scene by the numbers that saves and room messages carry. It does not own them.
class ObjectDatabase final : public Engine::Component {
public:
    using ObjectMap = std::unordered_map<std::uint32_t, Engine::Ref<Engine::Object>>;
    struct Setup {
        /// Known from the start. Those that are not `Views::IIdentifiable` are ignored.
        std::vector<Engine::Ref<Engine::Object>> objects;
    };
    explicit ObjectDatabase(Setup setup = {}) : _initial(std::move(setup.objects)) {}

    const ObjectMap& Objects() { return ObjectDict(); }
    /// Empty for an unknown id, and for an object that is not a `T`.
    template <class T = Engine::Object>
    Engine::Ref<T> GetObject(std::uint32_t id) {
        const auto found = ObjectDict().find(id);
        return found == ObjectDict().end() ? nullptr : found->second.As<T>();
    }
    /// Throws `std::invalid_argument` if the id is taken.
    void Add(std::uint32_t id, Engine::Ref<Engine::Object> object);
    void Remove(std::uint32_t id) { ObjectDict().erase(id); }

private:
    /// The initial objects are asked for their ids on first use, by when they have them.
    ObjectMap& ObjectDict();

    std::vector<Engine::Ref<Engine::Object>> _initial;
    ObjectMap _objects;
};
