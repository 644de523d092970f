/*
 * Gives each pair of structure and system a stable number within a variant's range. Reserve must
 * have seen a structure before Of can look it up, and its systems must not change in between,
 * because the smallest one decides which row has the bare key.
 */
#include "content/pack/item_ids.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "content/model/stable_hash.h"

#include <algorithm>
#include <set>

namespace Content {
namespace {

namespace Helpers = Database::AnatomyDatabaseHelpers;

/// The first row stands for the structure, so its id must not depend on the system.
std::string KeyOf(const Structure& structure, SystemType system) {
    const std::string id = StringIdOf(structure.name);
    return system == std::ranges::min(structure.systems) ? id : id + '/' + ToString(system);
}

} // namespace

void ItemIds::Reserve(const BodyModel& body) {
    // Sorted, so that a clash within one body is settled the same way whatever the order of its
    // structures.
    std::set<std::string> keys;
    for (const Structure& structure : body.Structures())
        for (const SystemType system : structure.systems) keys.insert(KeyOf(structure, system));
    for (const std::string& key : keys) {
        if (_offsets.contains(key)) continue;
        // If the hash lands on a taken offset, the next free one is used, starting again from 0 at
        // the end of the range.
        auto offset = std::int32_t(StableHash(key) % Helpers::ItemIdsPerVariant);
        while (!_taken.insert(offset).second) offset = (offset + 1) % Helpers::ItemIdsPerVariant;
        _offsets[key] = offset;
    }
}

std::int32_t ItemIds::Of(const Structure& structure, SystemType system, Database::DatabaseVariant variant) const {
    // Throws `std::out_of_range` for a row that was never reserved.
    return Helpers::GetStartingItemIdForDatabaseVariant(variant) + _offsets.at(KeyOf(structure, system));
}

} // namespace Content
