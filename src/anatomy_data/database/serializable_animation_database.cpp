/*
 * Converts the animation table between authored rows and a map by id. A row's `Name` becomes the
 * record's `StringId`, and saving turns it back.
 */
#include "anatomy_data/database/serializable_animation_database.h"

#include "anatomy_data/database/table_error.h"

#include <algorithm>

namespace Database {

SerializableAnimationDatabase::SerializableAnimationDatabase(std::vector<SerializableAnimationItem> animations,
                                                             std::string source)
    : _animations(std::move(animations)), _source(std::move(source)) {}

AnimationMap SerializableAnimationDatabase::GetAllItems() const {
    AnimationMap items;
    // No row is skipped, so the map's size equals the index of a duplicate row: ids 1, 1 fail at
    // size 1, reported as row 3.
    for (const auto& row : _animations)
        if (!items.emplace(row.Id, GetAnimationItem(row)).second)
            throw TableError(_source, items.size(), "duplicate id " + std::to_string(row.Id));
    return items;
}

void SerializableAnimationDatabase::SaveItems(const AnimationMap& items) {
    _animations.clear();
    for (const auto& [id, item] : items) _animations.push_back(GetSerializableAnatomyItem(item));
    std::ranges::sort(_animations, {}, &SerializableAnimationItem::Id);
}

} // namespace Database
