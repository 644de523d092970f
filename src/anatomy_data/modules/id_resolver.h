#pragma once

#include "anatomy_data/modules/module_provider.h"

#include <optional>

namespace Networking {

/// Turns an object of the scene into the id by which a room knows it, and back. Nothing maps to nothing.
template <class T, class Id>
class IResolver : public virtual Modules::IModule {
public:
    virtual std::optional<Id> GetId(const Engine::Ref<T>& object) const = 0;
    virtual Engine::Ref<T> ResolveFromId(const std::optional<Id>& id) const = 0;
};

} // namespace Networking
