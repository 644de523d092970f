#pragma once

#include "anatomy_data/database/anatomy_database_interfaces.h"

#include <glm/ext/vector_uint4_sized.hpp>

#include <functional>
#include <ranges>
#include <set>
#include <span>

/// The fixed tables of the anatomy database, the rules by which its ids are made and read, and look-ups on built
/// records. A value that is in no table throws `std::out_of_range`.
namespace Database::AnatomyDatabaseHelpers {

inline constexpr std::int32_t ItemIdsPerVariant = 100'000;
/// The colour id of a surface that belongs to no subpart.
inline constexpr std::uint8_t NoSubpart = 255;

inline constexpr SystemType AnatomySystemTypes[] = {
    SystemType::Skeletal,  SystemType::Muscular,      SystemType::Nervous,   SystemType::Arteries,
    SystemType::Veins,     SystemType::Respiratory,   SystemType::Digestive, SystemType::Reproductive,
    SystemType::Lymphatic, SystemType::Integumentary, SystemType::Endocrine, SystemType::Brain,
    SystemType::Tissues,   SystemType::Sensoric};
inline constexpr SystemType MicroanatomySystemTypes[] = {SystemType::Eye,           SystemType::Ear,
                                                         SystemType::SkinDetail,    SystemType::Tooth,
                                                         SystemType::BloodVessels,  SystemType::BoneCrossSection,
                                                         SystemType::LymphNode,     SystemType::PherinealNerve,
                                                         SystemType::SkeletalMuscle};

struct VariantEntry {
    EducationLevel educationLevel;
    DatabaseType databaseType;
    DatabaseVariant variant;
};
inline constexpr VariantEntry DatabaseVariants[] = {
    {EducationLevel::University, DatabaseType::Male, DatabaseVariant::UniversityMale},
    {EducationLevel::University, DatabaseType::Female, DatabaseVariant::UniversityFemale},
    {EducationLevel::University, DatabaseType::Microanatomy, DatabaseVariant::UniversityMicro},
    {EducationLevel::University, DatabaseType::None, DatabaseVariant::None},
    {EducationLevel::HighSchool, DatabaseType::Female, DatabaseVariant::HighSchoolFemale},
    {EducationLevel::HighSchool, DatabaseType::Male, DatabaseVariant::HighSchoolMale},
    {EducationLevel::HighSchool, DatabaseType::Microanatomy, DatabaseVariant::HighSchoolMicro},
    {EducationLevel::HighSchool, DatabaseType::None, DatabaseVariant::None},
};

DatabaseVariant GetDatabaseVariant(EducationLevel educationLevel, DatabaseType databaseType);
std::int32_t GetStartingItemIdForDatabaseVariant(DatabaseVariant variant);
DatabaseVariant GetDatabaseVariantFromItemId(std::int32_t id);
DatabaseType GetDatabaseType(DatabaseVariant variant);
DatabaseType GetDatabaseType(const AnatomyItem& item);
std::span<const SystemType> GetSystemTypes(DatabaseType databaseType);
bool IsAnatomySystem(SystemType systemType);
bool IsMicroanatomySystem(SystemType systemType);
bool IsLevelable(const AnatomySystem& system);

/// "UniversityMale/SkeletalMuscular", with the systems in the order given.
std::string GenerateSystemGroupId(std::span<const SystemType> systemTypes, std::int32_t databaseId);
/// "UniversityMale/SkeletalMuscular/Head_SkeletalMuscular".
std::string GetSpawnableIdForLocation(std::string_view groupId, LocationType locationType);
/// As above, but a microanatomy group is always at `None`.
std::string GetSpawnableIdForLocation(const SystemGroup& systemGroup, LocationType locationType);
/// One for each of the group's locations.
std::vector<std::string> GetSpawnableIds(const SystemGroup& systemGroup);
/// Throws `std::invalid_argument` for a text without a '/'.
std::string GetSystemGroupIdFromSpawnableId(std::string_view spawnableId);
DatabaseVariant GetDatabaseVariantFromSystemGroupId(std::string_view groupId);
/// The channel of a marking colour that a subpart type reads, or `NoSubpart` for `None`.
std::uint8_t GetSubpartId(glm::u8vec4 color, SubpartType subpartType);

const IAnatomyDatabaseData* GetAnatomyDatabase(const IAnatomyDatabaseFactory& factory, EducationLevel educationLevel,
                                               DatabaseType databaseType);
const IAnatomyDatabaseData* GetAnatomyDatabaseForItemId(const IAnatomyDatabaseFactory& factory, std::int32_t id);
const IAnatomyDatabaseData* GetAnatomyDatabaseForSystemGroupId(const IAnatomyDatabaseFactory& factory,
                                                               std::string_view groupId);
/// The variant, which must have a table.
const IAnatomyDatabaseData& RequireAnatomyDatabase(const IAnatomyDatabaseFactory& factory, DatabaseVariant variant);
ItemList GetAllItemsForVariants(const IAnatomyDatabaseFactory& factory, std::span<const DatabaseVariant> variants);
const AnatomyItem& GetAnatomyItemData(const IAnatomyDatabaseFactory& factory, std::int32_t id);
const SystemGroup& GetSystemGroup(const IAnatomyDatabaseFactory& factory, const std::string& groupId);

bool HasLocation(const SystemGroup& systemGroup, LocationType locationType);
bool HasLocation(const AnatomySystem& system, LocationType locationType);
void UpdateChildrenFromParents(ItemMap& items);
void UpdateParentsFromChildren(ItemMap& items);
/// Every descendant, depth first and last child first.
ItemList GetAllChildren(const AnatomyItem& item);

/// The first element of each key, in the order of `source`.
template <std::ranges::range Range, class KeySelector>
auto DistinctBy(const Range& source, KeySelector keySelector) {
    using Element = std::ranges::range_value_t<Range>;
    std::set<std::remove_cvref_t<std::invoke_result_t<KeySelector, const Element&>>> seen;
    std::vector<Element> distinct;
    for (const auto& element : source)
        if (seen.insert(std::invoke(keySelector, element)).second) distinct.push_back(element);
    return distinct;
}

} // namespace Database::AnatomyDatabaseHelpers
