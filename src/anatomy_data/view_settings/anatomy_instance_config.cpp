/*
 * Indexes the rows by system when constructed, refusing a second row for the same system, and
 * looks them up from then on.
 */
#include "anatomy_data/view_settings/anatomy_instance_config.h"

#include "engine/engine.h"

using namespace Engine;

namespace Views {

AnatomyInstanceConfig::AnatomyInstanceConfig(const std::vector<SystemInstanceConfig>& systemConfigs) {
    for (const SystemInstanceConfig& row : systemConfigs)
        if (!_bySystem.emplace(row.systemType, row).second)
            throw std::invalid_argument(fmt::format("The system {} is configured twice", ToString(row.systemType)));
}

// The pointer leads into this object's map, so it must not outlive the config. Callers have to
// handle null.
const SystemInstanceConfig* AnatomyInstanceConfig::GetSystemInstanceConfig(Database::SystemType systemType) const {
    if (const auto found = _bySystem.find(systemType); found != _bySystem.end()) return &found->second;
    Log::Error("AnatomyInstanceConfig missing SystemInstanceConfig for {}.", ToString(systemType));
    return nullptr;
}

} // namespace Views
