/*
 * Fits a saved model to a database: single values it cannot back fall back to a default, and list
 * entries are erased. Each check goes through Unknown, which logs and answers at once. The
 * database type is settled first, because systems and items are judged by it.
 */
#include "anatomy/presenter/snapshot_check.h"

#include "engine/engine.h"

using namespace Engine;

namespace Presenters {
namespace {

using namespace Database;

// Returns the opposite of `known`, so that a call can serve directly as the condition of a reset
// or an erase.
bool Unknown(bool known, std::string_view what, auto value) {
    if (!known) Log::Warning("The anatomy snapshot names the unknown {} {}, which is left out", what, int(value));
    return !known;
}

template <class Enum>
bool IsMember(Enum value) {
    // An enum can hold a number that has no name, so a value counts only if its text parses back.
    return Parse<Enum>(ToString(value)).has_value();
}

} // namespace

const AnatomyItem* FindItem(const IAnatomyDatabase& database, std::int32_t id) {
    for (const DatabaseType type : database.GetAvailableDatabaseTypes()) {
        const ItemMap& items = database.GetItemsForDatabaseType(type);
        if (const auto found = items.find(id); found != items.end()) return &found->second;
    }
    return nullptr;
}

VR::Models::AnatomyModel WithoutUnknown(VR::Models::AnatomyModel model, const IAnatomyDatabase& database) {
    const auto types = database.GetAvailableDatabaseTypes();
    // The fallback is the first available type, so the database must offer at least one.
    if (Unknown(std::ranges::find(types, model.DatabaseType) != types.end(), "database type", model.DatabaseType))
        model.DatabaseType = types.front();
    if (Unknown(IsMember(model.SelectedLocation), "location", model.SelectedLocation))
        model.SelectedLocation = LocationType::None;
    if (Unknown(IsMember(model.SubPartType), "subpart type", model.SubPartType)) model.SubPartType = SubpartType::None;

    std::erase_if(model.ActiveSystems, [&](const VR::Models::SerializableSystem& system) {
        return Unknown(database.IsSystemAvailable(system.SystemType, model.DatabaseType), "system", system.SystemType);
    });
    const ItemMap& items = database.GetItemsForDatabaseType(model.DatabaseType);
    for (auto* ids : {&model.HiddenItems, &model.HighlightedItems, &model.DisassembledItems})
        std::erase_if(*ids, [&](std::int32_t id) { return Unknown(items.contains(id), "item", id); });
    return model;
}

} // namespace Presenters
