#pragma once

#include "mobile/modules/mobile_module_interfaces.h"

namespace Mobile::Modules {

/// The cap on shown systems for a device of that much memory, in megabytes.
std::int32_t MaxSystemCountFor(std::int32_t megabytes);

/// Sets the cap from the device's memory. The module provider owns it.
class MemoryManagementModule final : public IMemoryManagementModule {
public:
    using Interfaces = ::Modules::InterfaceList<IMemoryManagementModule>;

    explicit MemoryManagementModule(const Common::Modules::IModuleProvider& moduleProvider);

    std::int32_t GetMaxSystemCount() const override;

private:
    const Common::Modules::IModuleProvider& _moduleProvider;
    Engine::CompositeDisposable _subscriptions;
};

} // namespace Mobile::Modules
