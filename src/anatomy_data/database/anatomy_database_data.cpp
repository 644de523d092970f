/*
 * Builds one variant from a flat table of items: it indexes them by `StringId`, finds the system
 * group for each set of items that share one, and links items, groups and systems by pointer. The
 * order matters, because `GroupFor` needs the complete set and creates the systems that `Link`
 * looks up.
 */
#include "anatomy_data/database/anatomy_database_data.h"

#include "anatomy_data/database/anatomy_database_helpers.h"

#include <algorithm>

namespace Database {
namespace {

template <class T>
void AddOnce(std::vector<T>& list, T value) {
    if (std::ranges::find(list, value) == list.end()) list.push_back(value);
}

} // namespace

AnatomyDatabaseData::AnatomyDatabaseData(ItemMap anatomyItems, std::int32_t id)
    : Id(id), _anatomyItems(std::move(anatomyItems)) {
    for (const auto& [itemId, item] : _anatomyItems) _anatomyItemsByStringId[item.StringId].push_back(&item);
    for (const auto& [stringId, items] : _anatomyItemsByStringId) {
        SystemGroup& group = GroupFor(items);
        // The index holds pointers to const, so the item is fetched again for writing; its key in
        // the map must equal its `Id`.
        for (const AnatomyItem* item : items) Link(_anatomyItems.at(item->Id), group);
    }
}

std::vector<const SystemGroup*> AnatomyDatabaseData::GetSystemGroupsForSystem(SystemType systemType) const {
    const auto system = _anatomySystems.find(systemType);
    if (system == _anatomySystems.end()) return {};
    return system->second.SystemGroups;
}

SystemGroup& AnatomyDatabaseData::GroupFor(const ItemList& itemsOfOneMesh) {
    std::vector<SystemType> systemTypes;
    for (const AnatomyItem* item : itemsOfOneMesh) AddOnce(systemTypes, item->SystemType);
    // Sorting is for the id alone: meshes met as Muscular, Skeletal and as Skeletal, Muscular both
    // get ".../SkeletalMuscular" and share one group.
    auto sorted = systemTypes;
    std::ranges::sort(sorted);
    const std::string groupId = AnatomyDatabaseHelpers::GenerateSystemGroupId(sorted, Id);

    auto [entry, isNew] = _systemGroups.try_emplace(groupId);
    SystemGroup& group = entry.value();
    if (!isNew) return group;

    group.Id = groupId;
    group.SystemTypes = systemTypes;
    for (const SystemType type : systemTypes) {
        // An existing system is kept and merely gains the new group.
        auto& system =
            _anatomySystems.try_emplace(type, AnatomySystem{.Id = type, .Name = ToString(type)}).first.value();
        system.SystemGroups.push_back(&group);
        group.AnatomySystems.push_back(&system);
    }
    return group;
}

void AnatomyDatabaseData::Link(AnatomyItem& item, SystemGroup& group) {
    item.SystemGroup = &group;
    group.AnatomyItems.push_back(&item);
    AddOnce(group.LocationTypes, item.LocationType);

    auto& maxLevel = _anatomySystems.at(item.SystemType).MaxStructureLevel;
    maxLevel = std::max(maxLevel, item.StructureLevel);

    // An unknown parent, `NoParent` included, makes the item a root, whereas an unknown child
    // throws in `at`.
    const auto parent = _anatomyItems.find(item.ParentId);
    item.Parent = parent == _anatomyItems.end() ? nullptr : &parent->second;
    item.Children.clear();
    for (const std::int32_t childId : item.ChildrenIds) item.Children.push_back(&_anatomyItems.at(childId));
}

} // namespace Database
