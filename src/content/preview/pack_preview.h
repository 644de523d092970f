#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/core/math.h"
#include "engine/render/image.h"

#include <string>
#include <vector>

namespace Database {
class ContentPack;
}

namespace Content {

struct PreviewSetup {
    Database::DatabaseVariant variant = Database::DatabaseVariant::UniversityMale;
    std::vector<Database::SystemType> systems; ///< None stands for all.
    int level = 1;                             ///< Shallower levels are peeled off, in systems that go so deep.
    std::vector<std::string> only;             ///< Draws just the structures whose names contain one of these.
    std::vector<std::string> focus;            ///< Frames the structures whose names contain one of these.
    std::vector<Engine::Vec3> views;           ///< Directions towards the viewer.
    int height = 1000;
    float error = 0;       ///< Chooses the level of detail.
    int subpartLayer = -1; ///< From 0 to 2, colours the painted subparts of that layer.
};

/// The views side by side. Throws `std::invalid_argument` if nothing matches.
Engine::Image DrawPreview(const Database::ContentPack& pack, const PreviewSetup& setup);

} // namespace Content
