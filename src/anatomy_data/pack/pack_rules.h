#pragma once

#include "anatomy_data/database/anatomy_database_interfaces.h"
#include "anatomy_data/database/serializable_anatomy_database.h"

#include <string>
#include <vector>

/// The rules whose breach would leave the application nothing sound to show: it refuses such a pack at start, and
/// `osmira-content check` reports the same breaches in the same words.
namespace Database::PackRules {

/// Layers of a system; a level outside them overflows the level keys.
inline constexpr std::int32_t MaxStructureLevel = 20;
inline constexpr std::string_view LevelRule = "levels run from 1 to 20";
inline bool IsSoundLevel(std::int32_t level) {
    return level >= 1 && level <= MaxStructureLevel;
}

/// Why a table shows nothing, if it does not: a body needs a skeleton, a table of microanatomy any row.
std::optional<std::string> MissingBody(const IAnatomyDatabaseData& data, DatabaseVariant variant);

/// Each row and table that breaks one of the rules above, as `TableError` texts; empty for a sound table.
std::vector<std::string> Breaches(const SerializableAnatomyDatabase& table, DatabaseVariant variant);

} // namespace Database::PackRules
