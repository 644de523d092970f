#pragma once

#include "anatomy_data/database/anatomy_records.h"

namespace Database {

/// The authored table of animations. The animations panel owns one.
class SerializableAnimationDatabase {
public:
    struct SerializableAnimationItem {
        std::int32_t Id = 0;
        std::string Name;
    };

    /// `source` names the table's file in errors.
    explicit SerializableAnimationDatabase(std::vector<SerializableAnimationItem> animations = {},
                                           std::string source = "animation table");

    const std::vector<SerializableAnimationItem>& Rows() const { return _animations; }
    const std::string& Source() const { return _source; }

    /// New records in row order. Throws `TableError` for a duplicate id.
    AnimationMap GetAllItems() const;
    /// Replaces the rows, in ascending order of id.
    void SaveItems(const AnimationMap& items);

    static AnimationItem GetAnimationItem(const SerializableAnimationItem& row) { return {row.Id, row.Name}; }
    static SerializableAnimationItem GetSerializableAnatomyItem(const AnimationItem& item) {
        return {item.Id, item.StringId};
    }

private:
    std::vector<SerializableAnimationItem> _animations;
    std::string _source;
};

} // namespace Database
