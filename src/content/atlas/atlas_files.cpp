/*
 * Lists where each of the atlas's files is published and what it is called within the data folder,
 * and finds a folder that already holds enough of them. The list drives both the download and the
 * search, so a file marked as required here is one that a folder must have to be usable.
 */
#include "content/atlas/atlas_files.h"

#include <algorithm>

namespace Content::AtlasFiles {

std::vector<Source> Sources() {
    const std::string body = "https://dbarchive.biosciencedbc.jp/data/bodyparts3d/LATEST/";
    const std::string terms = "https://raw.githubusercontent.com/Z-Anatomy/Models-of-human-anatomy/HEAD/";
    const std::string library =
        "https://raw.githubusercontent.com/hubmapconsortium/ccf-3d-reference-object-library/HEAD/";
    const std::string female = library + "VH_Female/v1.2/";

    std::vector<Source> sources;
    for (const std::string& file : {IsAElements, IsARelations, PartOfElements, PartOfRelations, Meshes})
        sources.push_back({file, body + file, true});
    sources.push_back({Terms, terms + Terms, false});
    // The path within the folder includes the female subfolder, while the publisher's address
    // takes the bare file name. A mirror is addressed by the former, so it needs the same
    // subfolder.
    for (const std::string organ :
         {"Pelvis", "Uterus", "Vagina", "Ovary_L", "Ovary_R", "Fallopian_Tube_L", "Fallopian_Tube_R"}) {
        const std::string file = "VH_F_" + organ + ".glb";
        sources.push_back({FemaleFolder + '/' + file, female + file, false});
    }
    // The newer release has no skin.
    sources.push_back({FemaleFolder + "/VH_F_Skin.glb", library + "VH_Female/v1.1/VH_F_Skin.glb", false});
    return sources;
}

Engine::Path CacheFolder() {
    return Engine::Folders::UserCache() / "anatomy";
}

// Missing optional files do not rule a folder out, and an earlier candidate wins even if a later
// one is more complete. With no candidates the result is empty.
std::optional<Engine::Path> Find(std::span<const Engine::Path> candidates) {
    for (const Engine::Path& folder : candidates)
        if (std::ranges::all_of(Sources(),
                                [&](const Source& source) { return !source.required || exists(folder / source.file); }))
            return folder;
    return std::nullopt;
}

} // namespace Content::AtlasFiles
