#pragma once

#include "anatomy_data/database/anatomy_types.h"

#include <vector>

namespace VR::Models {

struct AnatomySystemModel;
struct VrAnatomyModel;

/// One active system in a snapshot.
struct SerializableSystem {
    static SerializableSystem Of(const AnatomySystemModel& system);

    Database::SystemType SystemType = Database::SystemType::None;
    bool Faded = false, Highlighted = false;
    std::int32_t Level = 0;

    bool operator==(const SerializableSystem&) const = default;
};

/// The snapshot of the anatomy state: what a scene starts with, a save slot stores and a room sends to those who join.
/// The names and order of its fields are those of the save file and of the room message.
struct AnatomyModel {
    static AnatomyModel Of(const VrAnatomyModel& model);
    /// Throws `std::invalid_argument`, saying what is wrong. What is missing keeps the value given below.
    static AnatomyModel FromJson(std::string_view line);
    /// One line.
    std::string ToJson() const;

    std::vector<std::int32_t> HiddenItems, HighlightedItems, DisassembledItems;
    std::vector<SerializableSystem> ActiveSystems;
    Database::DatabaseType DatabaseType = Database::DatabaseType::Male;
    bool AntManMode = false, Slice = false;
    Database::SubpartType SubPartType = Database::SubpartType::None;
    Database::LocationType SelectedLocation = Database::LocationType::None;

    bool operator==(const AnatomyModel&) const = default;
};

} // namespace VR::Models
