#pragma once

#include "anatomy_data/modules/module_interfaces.h"

#include <optional>

namespace Mobile::Models {

/// The whole anatomy of the phone and tablet edition, by value: what a joining member of a room receives, and what the
/// edition starts with. Structures are named by their item ids.
struct MobileAnatomyModel {
    struct Subpart {
        std::int32_t itemId = 0;
        std::uint8_t colorId = 0;
        Database::SubpartType subpartType = Database::SubpartType::None;
        bool operator==(const Subpart&) const = default;
    };

    /// A new model shows the first kind of regions; whoever fills one says which, or none.
    Database::SubpartType ActiveSubpartType = Database::SubpartType::SP0;
    Database::DatabaseType ActiveDatabaseType = Database::DatabaseType::None;
    ::Modules::SystemList ActiveSystems;
    /// Holds every system of `ActiveSystems`.
    ::Modules::SystemLevels SystemStructureLevels;
    std::optional<std::int32_t> InverseFadedObject, IsolatedObject, SelectedObject;
    std::optional<Subpart> SelectedSubpart;
    std::int32_t MaxSystemCount = 0;
    std::optional<std::vector<std::int32_t>> HiddenObjects, FadedObjects;
    std::optional<std::string> AnimatedObject;

    bool operator==(const MobileAnatomyModel&) const = default;
};

} // namespace Mobile::Models
