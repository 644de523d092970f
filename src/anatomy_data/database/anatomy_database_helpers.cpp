/*
 * Holds the rules that tie education levels, database types, item ids and group ids to variants,
 * and the look-ups built on them. A typical look-up derives the variant from an id, gets its table
 * from the factory through `RequireAnatomyDatabase`, and then searches that table. The functions
 * keep no state. Those that make ids and those that read them must change together, since each
 * pair relies on the same layout.
 */
#include "anatomy_data/database/anatomy_database_helpers.h"

#include "engine/text/numbers.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Database::AnatomyDatabaseHelpers {
namespace {

template <class Range, class Value>
bool Contains(const Range& range, Value value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

// Finds the other end of a parent or child reference for writing, and names both items when the
// table is inconsistent.
AnatomyItem& Related(ItemMap& items, std::int32_t id, const AnatomyItem& from) {
    auto found = items.find(id);
    if (found == items.end())
        throw std::out_of_range(fmt::format("Item {} refers to item {}, which is not in its table", from.Id, id));
    // The map's iterators expose their element as const; `value()` gives the writable one.
    return found.value();
}

} // namespace

DatabaseVariant GetDatabaseVariant(EducationLevel educationLevel, DatabaseType databaseType) {
    // Both levels pair the type `None` with the variant `None`, so that combination is an answer
    // and not an error.
    for (const auto& entry : DatabaseVariants)
        if (entry.educationLevel == educationLevel && entry.databaseType == databaseType) return entry.variant;
    throw std::out_of_range(
        fmt::format("There is no database variant for {} and {}", ToString(educationLevel), ToString(databaseType)));
}

std::int32_t GetStartingItemIdForDatabaseVariant(DatabaseVariant variant) {
    // Variant numbers start at -1 for `None`, and the added one keeps the blocks from going
    // negative: `None` starts at 0, `UniversityMale` (0) at 100,000 and `HighSchoolMicro` (5) at
    // 600,000.
    return (std::int32_t(variant) + 1) * ItemIdsPerVariant;
}

DatabaseVariant GetDatabaseVariantFromItemId(std::int32_t id) {
    // Integer division drops the position within the block: 250,017 / 100,000 is 2, less one is 1,
    // `UniversityFemale`. An id below 100,000 gives `None`. The result is not checked against the
    // known variants.
    return DatabaseVariant(id / ItemIdsPerVariant - 1);
}

DatabaseType GetDatabaseType(DatabaseVariant variant) {
    for (const auto& entry : DatabaseVariants)
        if (entry.variant == variant) return entry.databaseType;
    throw std::out_of_range("There is no database variant " + ToString(variant));
}

DatabaseType GetDatabaseType(const AnatomyItem& item) {
    return GetDatabaseType(GetDatabaseVariantFromItemId(item.Id));
}

std::span<const SystemType> GetSystemTypes(DatabaseType databaseType) {
    static constexpr SystemType none[] = {SystemType::None};
    switch (databaseType) {
    case DatabaseType::Male:
    case DatabaseType::Female: return AnatomySystemTypes;
    case DatabaseType::Microanatomy: return MicroanatomySystemTypes;
    case DatabaseType::None: return none;
    }
    throw std::out_of_range("There is no database type " + ToString(databaseType));
}

bool IsAnatomySystem(SystemType systemType) {
    return Contains(AnatomySystemTypes, systemType);
}

bool IsMicroanatomySystem(SystemType systemType) {
    return Contains(MicroanatomySystemTypes, systemType);
}

bool IsLevelable(const AnatomySystem& system) {
    // Levels 0 and 1 leave nothing to step through, so a system needs an item of level 2 or more.
    return system.MaxStructureLevel > 1;
}

std::string GenerateSystemGroupId(std::span<const SystemType> systemTypes, std::int32_t databaseId) {
    std::string id = ToString(DatabaseVariant(databaseId)) + '/';
    // The names are joined as given, so a caller that wants one id for one set of systems must
    // sort them first, as `AnatomyDatabaseData` does.
    for (const SystemType system : systemTypes) id += ToString(system);
    return id;
}

std::string GetSpawnableIdForLocation(std::string_view groupId, LocationType locationType) {
    // The part after the last slash is repeated behind the location. Without a slash, `npos + 1`
    // wraps to 0 and the whole text is used.
    return fmt::format("{}/{}_{}", groupId, ToString(locationType), groupId.substr(groupId.rfind('/') + 1));
}

std::string GetSpawnableIdForLocation(const SystemGroup& systemGroup, LocationType locationType) {
    // The first system decides for the whole group, which must have at least one; `at` throws
    // otherwise. An Eye group gives "UniversityMicro/Eye/None_Eye" whatever location is asked for.
    const bool isMicroanatomy = IsMicroanatomySystem(systemGroup.SystemTypes.at(0));
    return GetSpawnableIdForLocation(systemGroup.Id, isMicroanatomy ? LocationType::None : locationType);
}

std::vector<std::string> GetSpawnableIds(const SystemGroup& systemGroup) {
    std::vector<std::string> ids;
    for (const LocationType location : systemGroup.LocationTypes)
        ids.push_back(GetSpawnableIdForLocation(systemGroup, location));
    return ids;
}

std::string GetSystemGroupIdFromSpawnableId(std::string_view spawnableId) {
    // The last slash is the one that was added before the location:
    // "UniversityMale/Skeletal/Head_Skeletal" gives back "UniversityMale/Skeletal".
    const auto slash = spawnableId.rfind('/');
    if (slash == std::string_view::npos)
        throw std::invalid_argument(fmt::format("\"{}\" is not a spawnable id", spawnableId));
    return std::string(spawnableId.substr(0, slash));
}

DatabaseVariant GetDatabaseVariantFromSystemGroupId(std::string_view groupId) {
    const auto name = groupId.substr(0, groupId.find('/'));
    if (const auto variant = Parse<DatabaseVariant>(name)) return *variant;
    // `ToString` writes a variant that has no name as its number, so a group id may begin with
    // "7/"; this reads it back as variant 7. Text that is neither a name nor a number gives
    // `None`.
    const auto value = Engine::ParseNumber<std::int32_t>(name);
    return value ? DatabaseVariant(*value) : DatabaseVariant::None;
}

std::uint8_t GetSubpartId(glm::u8vec4 color, SubpartType subpartType) {
    // Each type reads its own channel, so one colour can mark a region for three types at once:
    // (10, 20, 30) is region 20 for `SP1`. Alpha is not read.
    switch (subpartType) {
    case SubpartType::SP0: return color.r;
    case SubpartType::SP1: return color.g;
    case SubpartType::SP2: return color.b;
    case SubpartType::None: return NoSubpart;
    }
    throw std::out_of_range("subpartType is out of range: " + ToString(subpartType));
}

const IAnatomyDatabaseData* GetAnatomyDatabase(const IAnatomyDatabaseFactory& factory, EducationLevel educationLevel,
                                               DatabaseType databaseType) {
    // Throws when the pair has no variant; otherwise the factory's answer is passed on, null
    // included.
    return factory.GetAnatomyDatabase(GetDatabaseVariant(educationLevel, databaseType));
}

const IAnatomyDatabaseData* GetAnatomyDatabaseForItemId(const IAnatomyDatabaseFactory& factory, std::int32_t id) {
    return factory.GetAnatomyDatabase(GetDatabaseVariantFromItemId(id));
}

const IAnatomyDatabaseData* GetAnatomyDatabaseForSystemGroupId(const IAnatomyDatabaseFactory& factory,
                                                               std::string_view groupId) {
    return factory.GetAnatomyDatabase(GetDatabaseVariantFromSystemGroupId(groupId));
}

const IAnatomyDatabaseData& RequireAnatomyDatabase(const IAnatomyDatabaseFactory& factory, DatabaseVariant variant) {
    const auto* data = factory.GetAnatomyDatabase(variant);
    if (!data) throw std::out_of_range("There is no table for the database variant " + ToString(variant));
    return *data;
}

ItemList GetAllItemsForVariants(const IAnatomyDatabaseFactory& factory, std::span<const DatabaseVariant> variants) {
    ItemList items;
    // Items come variant by variant, each in its table's order. One variant without a table makes
    // the whole call throw.
    for (const DatabaseVariant variant : variants)
        for (const auto& [id, item] : RequireAnatomyDatabase(factory, variant).GetAnatomyItems())
            items.push_back(&item);
    return items;
}

const AnatomyItem& GetAnatomyItemData(const IAnatomyDatabaseFactory& factory, std::int32_t id) {
    // Two failures are told apart by their messages: the variant has no table, or its table lacks
    // the id.
    const auto& items = RequireAnatomyDatabase(factory, GetDatabaseVariantFromItemId(id)).GetAnatomyItems();
    const auto found = items.find(id);
    if (found == items.end()) throw std::out_of_range(fmt::format("There is no anatomy item {}", id));
    return found->second;
}

const SystemGroup& GetSystemGroup(const IAnatomyDatabaseFactory& factory, const std::string& groupId) {
    const auto& groups =
        RequireAnatomyDatabase(factory, GetDatabaseVariantFromSystemGroupId(groupId)).GetSystemGroups();
    const auto found = groups.find(groupId);
    if (found == groups.end()) throw std::out_of_range("There is no system group " + groupId);
    return found->second;
}

bool HasLocation(const SystemGroup& systemGroup, LocationType locationType) {
    return Contains(systemGroup.LocationTypes, locationType);
}

bool HasLocation(const AnatomySystem& system, LocationType locationType) {
    // Locations are recorded for a group as a whole, so one group of the system at that location
    // is enough.
    return std::ranges::any_of(system.SystemGroups,
                               [&](const auto* group) { return HasLocation(*group, locationType); });
}

void UpdateChildrenFromParents(ItemMap& items) {
    // Ids are appended in table order, so the lists should be empty beforehand; a second run would
    // enter each child twice. Only the elements change, not the map, so the loop stays valid.
    for (const auto& [id, item] : items)
        if (item.ParentId != AnatomyItem::NoParent) Related(items, item.ParentId, item).ChildrenIds.push_back(id);
}

void UpdateParentsFromChildren(ItemMap& items) {
    // The reverse of `UpdateChildrenFromParents`. A child listed by two items keeps the later one
    // as its parent, and an item that nobody lists keeps the `ParentId` it had.
    for (const auto& [id, item] : items)
        for (const std::int32_t child : item.ChildrenIds) Related(items, child, item).ParentId = id;
}

ItemList GetAllChildren(const AnatomyItem& item) {
    ItemList descendants;
    // An explicit stack replaces recursion. With children A and B, where A has a child C, it
    // yields B, A, C; the item itself is left out. The links must form no cycle, as visited items
    // are not remembered.
    for (ItemList stack = item.Children; !stack.empty();) {
        const AnatomyItem* next = stack.back();
        stack.pop_back();
        descendants.push_back(next);
        stack.insert(stack.end(), next->Children.begin(), next->Children.end());
    }
    return descendants;
}

} // namespace Database::AnatomyDatabaseHelpers
