#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/scene/node.h"

namespace Views {

struct SystemInstanceConfig {
    Database::SystemType systemType = Database::SystemType::None;
    Engine::Color highlightColor;
};

/// How the parts of each system are shown. A plain value.
class AnatomyInstanceConfig {
public:
    /// Throws `std::invalid_argument` if a system has two rows.
    explicit AnatomyInstanceConfig(const std::vector<SystemInstanceConfig>& systemConfigs = {});

    /// Null, with an error in the log, for a system without a row.
    const SystemInstanceConfig* GetSystemInstanceConfig(Database::SystemType systemType) const;

private:
    std::map<Database::SystemType, SystemInstanceConfig> _bySystem;
};

} // namespace Views

namespace Presenters {

/// Where the model parts of one database type hang.
struct DatabaseTypeSettings {
    Engine::Ref<Engine::Node> transform;
    Database::DatabaseType databaseType = Database::DatabaseType::None;
};

} // namespace Presenters
