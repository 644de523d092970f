#include "mobile/modules/memory_management_module.h"

#include "engine/devices/system_info.h"
using namespace Engine;

namespace Mobile::Modules {

std::int32_t MaxSystemCountFor(std::int32_t megabytes) {
    // No device gets 6.
    constexpr std::pair<std::int32_t, std::int32_t> Classes[] = {{2000, 2}, {2500, 3}, {3000, 4},
                                                                 {3500, 5}, {4000, 7}, {4500, 8}};
    for (const auto [below, cap] : Classes)
        if (megabytes < below) return cap;
    return 15;
}

MemoryManagementModule::MemoryManagementModule(const Common::Modules::IModuleProvider& moduleProvider)
    : _moduleProvider(moduleProvider) {
    if (const auto info = _moduleProvider.GetModule<::Modules::ISystemInfoModule>())
        info->LowMemory().Subscribe([] { Log::Info("LowMemory"); }).AddTo(_subscriptions);
}

std::int32_t MemoryManagementModule::GetMaxSystemCount() const {
    const auto info = _moduleProvider.GetModule<::Modules::ISystemInfoModule>();
    return MaxSystemCountFor(info ? info->SystemMemorySize() : Engine::SystemInfo::MemorySize());
}

} // namespace Mobile::Modules
