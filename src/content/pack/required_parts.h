#pragma once

#include "anatomy_data/database/anatomy_database_interfaces.h"

namespace Content {

struct RequiredPart {
    const Database::SystemGroup* group;
    Database::LocationType location;

    bool operator==(const RequiredPart&) const = default;
};

/// The model parts that the application may ask for: each group at its own locations, and, because the view is centred
/// on them, a system's first group at all the system's locations and the skeleton's first group at every location.
std::vector<RequiredPart> RequiredParts(const Database::IAnatomyDatabaseData& data);

} // namespace Content
