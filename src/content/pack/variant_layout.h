#pragma once

#include "anatomy_data/database/serializable_anatomy_database.h"
#include "content/model/body_model.h"

#include <map>

namespace Content {

class BodySurfaces;
class ItemIds;

/// What one variant of a pack holds: its rows, and which structures go into which model part.
struct VariantLayout {
    struct Part {
        std::vector<SystemType> systems;
        LocationType location;
        std::vector<const Structure*> structures; ///< Empty in a part that only marks the centre of its region.
    };

    VariantLayout(const BodyModel& body, const BodySurfaces& surfaces, const ItemIds& ids,
                  Database::DatabaseVariant variant);

    std::vector<const Structure*> structures;
    Database::SerializableAnatomyDatabase items;
    std::map<std::string, Part> parts; ///< By spawnable id.
};

} // namespace Content
