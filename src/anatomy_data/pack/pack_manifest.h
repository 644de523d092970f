#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/core/files.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Database {

/// Whom a pack's content comes from. Whatever shows the content shows these too.
struct PackCredit {
    std::string content; ///< "Male body".
    std::string author;
    std::string licence;
};

/// A pack's manifest.json: its name, its credits, and which file answers to which key.
struct PackManifest {
    static constexpr std::string_view FileName = "manifest.json";

    std::string name;
    std::vector<PackCredit> credits;
    std::map<std::string, std::string, std::less<>> files; ///< By key; relative to the pack's folder.

    /// Throws `Engine::FileError` if it is malformed, of another format version, or names a file outside the pack.
    static PackManifest Read(const Engine::Path& packFolder);
    std::string ToJson() const;
};

/// The keys of a manifest. A model part's key is its spawnable id.
namespace PackKeys {
inline const std::string Subparts = "Tables/Subparts", Animations = "Tables/Animations";
inline std::string Items(DatabaseVariant variant) {
    return "Tables/" + ToString(variant);
}
inline std::string Texts(EducationLevel level) {
    return "Texts/" + ToString(level);
}
inline std::string AnimationModel(const std::string& animation) {
    return "SpawnableGroups/" + animation;
}
inline std::string AnimationIcon(const std::string& animation) {
    return "Icons/" + animation;
}
} // namespace PackKeys

} // namespace Database
