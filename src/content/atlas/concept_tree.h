#pragma once

#include "engine/core/files.h"

#include <map>

namespace Content {

/// One of the atlas's two trees, is-a or part-of, as seen from the mesh files.
class ConceptTree {
public:
    /// `elements` lists the files under each concept, and `relations` the children of each concept.
    ConceptTree(const Engine::Path& elements, const Engine::Path& relations);

    /// The names of all concepts above a mesh file ("FJ3259"), the narrowest first.
    std::vector<std::string> ConceptsOf(const std::string& fileId) const;
    std::vector<std::string> FileIds() const;

private:
    std::map<std::string, std::vector<std::string>> _conceptsByFile;
};

} // namespace Content
