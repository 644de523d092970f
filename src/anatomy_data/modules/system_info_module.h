#pragma once

#include "anatomy_data/modules/module_interfaces.h"
#include "engine/devices/system_info.h"
#include "engine/reactive/subject.h"
#include "engine/scene/world.h"

namespace Modules {

/// Tells the other modules how much memory there is, and when it runs short.
class SystemInfoModule final : public ISystemInfoModule {
public:
    using Interfaces = InterfaceList<ISystemInfoModule>;

    std::int32_t SystemMemorySize() const override { return Engine::Service<Engine::SystemInfo>().DeviceMemory(); }
    Engine::Observable<> LowMemory() const override { return Engine::Service<Engine::SystemInfo>().LowMemory(); }
};

} // namespace Modules
