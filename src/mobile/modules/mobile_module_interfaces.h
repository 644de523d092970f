#pragma once

#include "anatomy_data/modules/module_interfaces.h"
#include "anatomy_data/spawning/instance_provider.h"
#include "mobile/views/mobile_anatomy_item_instance.h"

#include <list>

/// What the phone and tablet edition adds to the modules that both editions share.
namespace Mobile::Modules {

using Collection = Views::MobileAnatomyItemInstanceCollection;

/// The edition's end of the loader chain, as a module.
class IInstanceProviderModule : public virtual ::Modules::IModule,
                                public ObjectSpawner::ITypedInstanceProvider<Collection> {};

/// The systems module that holds at most `MaxSystemCount` systems, and lets the oldest go for a new one.
class ICountLimitedSystemsModule : public virtual ::Modules::ISystemsModule {
public:
    /// Oldest first.
    virtual const std::list<Database::SystemType>& SystemsQueue() const = 0;
    virtual std::int32_t MaxSystemCount() const = 0;
    virtual Engine::Task<> SetMaxSystemCount(std::int32_t value) = 0;
    virtual void SetSystemsQueue(const ::Modules::SystemList& systems) = 0;
};

class IMemoryManagementModule : public virtual ::Modules::IModule {
public:
    /// How many systems this device can show at once.
    virtual std::int32_t GetMaxSystemCount() const = 0;
};

} // namespace Mobile::Modules
