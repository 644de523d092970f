#pragma once

#include "engine/core/files.h"

#include <optional>
#include <span>

/// The open data that the atlas is built from, laid out in one folder as its publishers name it.
namespace Content::AtlasFiles {

inline const std::string Meshes = "isa_BP3D_4.0_obj_99.zip";
inline const std::string IsAElements = "isa_element_parts.txt", IsARelations = "isa_inclusion_relation_list.txt";
inline const std::string PartOfElements = "partof_element_parts.txt",
                         PartOfRelations = "partof_inclusion_relation_list.txt";
inline const std::string Terms = "TA2.csv";
inline const std::string FemaleFolder = "female";

struct Source {
    std::string file; ///< Within the folder.
    std::string url;
    bool required;
};

std::vector<Source> Sources();

/// Where a download goes.
Engine::Path CacheFolder();
/// The first of these folders that has all the required files.
std::optional<Engine::Path> Find(std::span<const Engine::Path> candidates);

} // namespace Content::AtlasFiles
