/*
 * Checks a parsed item table and gathers its breaches as text instead of stopping at the first:
 * levels item by item, then, through MissingBody, whether the table has anything to show.
 */
#include "anatomy_data/pack/pack_rules.h"

#include "anatomy_data/database/anatomy_database_data.h"
#include "anatomy_data/database/anatomy_database_helpers.h"
#include "anatomy_data/database/table_error.h"

namespace Database::PackRules {

namespace Helpers = AnatomyDatabaseHelpers;

std::optional<std::string> MissingBody(const IAnatomyDatabaseData& data, DatabaseVariant variant) {
    if (Helpers::GetDatabaseType(variant) == DatabaseType::Microanatomy)
        return data.GetAnatomyItems().empty() ? std::optional<std::string>("it has no rows") : std::nullopt;
    // Every type other than microanatomy comes here, and needs at least one skeletal group,
    // however many rows it has.
    if (data.GetSystemGroupsForSystem(SystemType::Skeletal).empty()) return "it has no skeleton";
    return std::nullopt;
}

std::vector<std::string> Breaches(const SerializableAnatomyDatabase& table, DatabaseVariant variant) {
    const AnatomyDatabaseData data(table.GetAllItems(), std::int32_t(variant));
    std::vector<std::string> breaches;
    std::size_t index = 0;
    for (const auto& [id, item] : data.GetAnatomyItems()) {
        // Levels 1 and 20 pass; 0 and 21 are reported, with the item's StringId before the rule.
        if (!IsSoundLevel(item.StructureLevel))
            breaches.push_back(TableError(table.Source(), index, item.StringId + ": " + std::string(LevelRule)).what());
        ++index;
    }
    if (const auto missing = MissingBody(data, variant)) breaches.push_back(table.Source() + ": " + *missing);
    return breaches;
}

} // namespace Database::PackRules
