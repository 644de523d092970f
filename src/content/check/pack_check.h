#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/core/files.h"

#include <map>

namespace Content {

/// What `CheckPack` found.
struct CheckReport {
    struct Counts {
        std::size_t items = 0, meshes = 0;
        /// At the finest level, and at the coarsest. A union does not count its children's again.
        std::size_t triangles = 0, coarseTriangles = 0;
    };

    /// Each names a row or a file, and the rule that it breaks.
    std::vector<std::string> problems;
    /// A mesh that several systems share counts for the first.
    std::map<Database::DatabaseVariant, std::map<Database::SystemType, Counts>> counts;

    std::string CountsAsText() const;
};

/// Verifies what the application expects of a pack (see docs/content.md), from its files alone.
CheckReport CheckPack(const Engine::Path& folder);

} // namespace Content
