#pragma once

#include "foundation/visual/material_provider.h"
#include "mobile/modules/mobile_module_interfaces.h"

namespace Mobile::Modules {

/// The cap on shown systems for a device of that much memory, in megabytes.
std::int32_t MaxSystemCountFor(std::int32_t megabytes);

/// Sets the cap from the device's memory, and below 3,000 MB gives back the parts and group materials of a system as
/// soon as it is switched off. The module provider owns it.
class MemoryManagementModule final : public IMemoryManagementModule {
public:
    using Interfaces = ::Modules::InterfaceList<IMemoryManagementModule>;
    /// Devices with less keep nothing that no shown system needs.
    static constexpr std::int32_t KeepsPartsFrom = 3000;

    MemoryManagementModule(const Common::Modules::IModuleProvider& moduleProvider,
                           Utilities::IMaterialProvider& materialProvider);

    std::int32_t GetMaxSystemCount() const override;

private:
    std::int32_t MemorySize() const;
    void Release(const ::Modules::SystemList& systems, Database::DatabaseType database);
    /// One part of each database is kept, so that the next switch has something at hand.
    const std::vector<std::string>& IdsToIgnore();

    const Common::Modules::IModuleProvider& _moduleProvider;
    Utilities::IMaterialProvider& _materialProvider;
    std::optional<std::vector<std::string>> _idsToIgnore;
    Engine::CompositeDisposable _subscriptions;
};

/// The part of each database that is loaded before anything else, and never let go.
std::vector<std::string> FirstSpawnableIds(const Database::IAnatomyDatabase& database);

} // namespace Mobile::Modules
