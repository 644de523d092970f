#pragma once

#include "anatomy_data/database/anatomy_records.h"

#include <tsl/ordered_set.h>

namespace VR::Models {

/// The state of one system.
struct AnatomySystemModel {
    Database::SystemType SystemType = Database::SystemType::None;
    bool Active = false, Faded = false, Highlighted = false;
    /// 1 shows every layer, and each step peels one away. 0 for a system without layers.
    std::int32_t CurrentStructureLevel = 0;
};

/// The whole anatomy state of a headset scene. The inner presenter owns it, and only the two presenters write it.
struct VrAnatomyModel {
    using SystemModels = tsl::ordered_map<Database::SystemType, AnatomySystemModel>;
    using ItemSet = tsl::ordered_set<const Database::AnatomyItem*>;

    Database::SubpartType ActiveSubpartType = Database::SubpartType::None;
    Database::LocationType ActiveLocation = Database::LocationType::None;
    Database::DatabaseType ActiveDatabaseType = Database::DatabaseType::None;
    /// Filled once, so references to its entries stay valid.
    SystemModels AnatomySystemModels;
    bool AntModeEnabled = false, SliceEnabled = false;
    ItemSet HiddenAnatomyItems, HighlightedAnatomyItems, DisassembledAnatomyItems;

    /// In the order of `AnatomySystemModels`.
    std::vector<Database::SystemType> ActiveSystems() const;
};

/// The state as everyone but the presenters sees it.
using IVrAnatomyModel = const VrAnatomyModel;

} // namespace VR::Models
