#pragma once

#include "engine/scene/node.h"

namespace Views {

/// Inherit it, and the interfaces derived from it, virtually.
class IStringIdentifiable {
public:
    virtual ~IStringIdentifiable() = default;
    virtual const std::string& StringId() const = 0;
};

/// The structures of one model part. Its `StringId` is the part's spawnable id.
template <class Item>
class IInstanceCollection : public virtual IStringIdentifiable {
public:
    /// By the structure's string id; empty if the part lacks it.
    virtual Engine::Ref<Item> GetInstance(const std::string& id) const = 0;
    virtual const std::vector<Engine::Ref<Item>>& GetAllInstances() const = 0;
};

} // namespace Views
