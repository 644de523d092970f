/*
 * Converts a pack's manifest between JSON and PackManifest. Read checks the format number before
 * it takes the other fields, and returns only once every file path has passed StaysInside; ToJson
 * writes the same fields back without checking paths.
 */
#include "anatomy_data/pack/pack_manifest.h"

#include "engine/core/json.h"

#include <fmt/format.h>

namespace Database {
namespace {

constexpr int FormatVersion = 1;

// Works on the text of the path alone: "a/../b" normalises to "b" and passes, while "a/../../b"
// becomes "../b" and is refused, as are empty and absolute paths.
bool StaysInside(const Engine::Path& file) {
    const Engine::Path normal = file.lexically_normal();
    return !normal.empty() && normal.is_relative() && *normal.begin() != "..";
}

} // namespace

PackManifest PackManifest::Read(const Engine::Path& packFolder) {
    const Engine::Path path = packFolder / FileName;
    PackManifest manifest;
    try {
        const auto json = Engine::ParseJson(Engine::ReadText(path));
        if (json.at("format") != FormatVersion)
            throw Engine::FileError(path, fmt::format("is not of format {}; build the pack again", FormatVersion));
        manifest.name = json.at("name");
        for (const auto& credit : json.at("credits"))
            manifest.credits.push_back({credit.at("content"), credit.at("author"), credit.at("licence")});
        for (const auto& entry : json.at("files").items()) manifest.files[entry.key()] = entry.value();
    } catch (const nlohmann::json::exception& error) {
        // A missing key or a value of the wrong type arrives as a JSON exception and leaves as a
        // FileError naming the manifest.
        throw Engine::FileError(path, error.what());
    }
    for (const auto& [key, file] : manifest.files)
        if (!StaysInside(file))
            throw Engine::FileError(path, fmt::format("the file of \"{}\" lies outside the pack", key));
    return manifest;
}

std::string PackManifest::ToJson() const {
    using Json = nlohmann::ordered_json;
    Json json{{"format", FormatVersion}, {"name", name}, {"credits", Json::array()}, {"files", Json::object()}};
    for (const auto& credit : credits)
        json["credits"].push_back(
            {{"content", credit.content}, {"author", credit.author}, {"licence", credit.licence}});
    for (const auto& [key, file] : files) json["files"][key] = file;
    return json.dump(2) + '\n';
}

} // namespace Database
