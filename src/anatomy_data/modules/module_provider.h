#pragma once

#include "engine/scene/node.h"

#include <tsl/ordered_map.h>

namespace Common::Modules {

/// Finds a module by an interface, so that a networked one can stand in for the single player's.
class IModuleProvider {
public:
    virtual ~IModuleProvider() = default;

    /// Null if there is none.
    template <class Interface>
    std::shared_ptr<Interface> GetModule() const {
        return std::static_pointer_cast<Interface>(FindModule(typeid(Interface)));
    }

protected:
    virtual std::shared_ptr<void> FindModule(std::type_index type) const = 0;
};

} // namespace Common::Modules

namespace Modules {

/// The base of the module interfaces. Inherit it, and them, virtually.
class IModule {
public:
    virtual ~IModule() = default;
};

/// A module class says what it is found by: `using Interfaces = InterfaceList<IHideModule, ITypedHideModule<Item>>;`
template <class...>
struct InterfaceList {};

/// Holds the modules of a scene, at most one for each interface. None is ever replaced or removed.
class ModuleProvider final : public Common::Modules::IModuleProvider {
public:
    using ModuleMap = tsl::ordered_map<std::type_index, std::shared_ptr<void>>;

    const ModuleMap& Modules() const { return _modules; }

    /// Under each of `Module::Interfaces` in turn. Throws `std::invalid_argument` at the first that is taken.
    template <class Module>
    void RegisterModule(const std::shared_ptr<Module>& module) {
        RegisterUnder(module, typename Module::Interfaces());
    }
    /// Under one interface only.
    template <class Interface>
    void RegisterModuleAs(std::type_identity_t<std::shared_ptr<Interface>> module) {
        static_assert(std::is_abstract_v<Interface>, "type must be an interface");
        Add(typeid(Interface), std::move(module));
    }

private:
    template <class Module, class... Interface>
    void RegisterUnder(const std::shared_ptr<Module>& module, InterfaceList<Interface...>) {
        (RegisterModuleAs<Interface>(module), ...);
    }
    void Add(const std::type_info& type, std::shared_ptr<void> module);
    std::shared_ptr<void> FindModule(std::type_index type) const override;

    ModuleMap _modules;
};

/// Keeps a provider alive for as long as its node lives.
class ModuleProviderBehaviour final : public Engine::Component {
public:
    Modules::ModuleProvider& ModuleProvider() { return _provider; }

private:
    Modules::ModuleProvider _provider;
};

} // namespace Modules
