/*
 * Opens a pack folder by reading its manifest once, then resolves keys through that manifest and
 * parses the files on demand. The table readers go through File, which turns an unlisted key into
 * an error, while Find reports it as an empty optional. ReadDatabases relies on that difference: a
 * variant without an item table is skipped, but the subpart table is required.
 */
#include "anatomy_data/pack/content_pack.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "anatomy_data/pack/pack_rules.h"

#include <fmt/format.h>

namespace Database {

// _folder is declared before _manifest, so it is already set when the manifest is read from it;
// keep that order.
ContentPack::ContentPack(Engine::Path folder) : _folder(std::move(folder)), _manifest(PackManifest::Read(_folder)) {}

Engine::Path ContentPack::DefaultFolder() {
    const Engine::Path packs = Engine::Folders::Share() / "packs";
    return exists(packs / "atlas" / PackManifest::FileName) ? packs / "atlas" : packs / "builtin";
}

std::optional<Engine::Path> ContentPack::Find(std::string_view key) const {
    const auto found = _manifest.files.find(key);
    if (found == _manifest.files.end()) return std::nullopt;
    return _folder / found->second;
}

Engine::Path ContentPack::File(std::string_view key) const {
    const auto file = Find(key);
    if (!file) throw Engine::FileError(_folder / PackManifest::FileName, fmt::format("lists no \"{}\"", key));
    return *file;
}

std::vector<std::string> ContentPack::SpawnableIds() const {
    std::vector<std::string> ids;
    // The map is sorted, so the ids come out in key order.
    for (const auto& [key, file] : _manifest.files)
        if (AnatomyDatabaseHelpers::GetDatabaseVariantFromSystemGroupId(key) != DatabaseVariant::None)
            ids.push_back(key);
    return ids;
}

std::shared_ptr<SerializableAnatomyDatabaseFactory> ContentPack::ReadDatabases() const {
    std::vector<SerializableAnatomyDatabase> tables;
    for (const auto& entry : AnatomyDatabaseHelpers::DatabaseVariants) {
        if (!Find(PackKeys::Items(entry.variant))) continue;
        tables.push_back(ReadItems(entry.variant));
        // Each table is checked as soon as it is read, so the first breach ends the load before
        // later tables are opened.
        if (const auto breaches = PackRules::Breaches(tables.back(), entry.variant); !breaches.empty())
            throw TableError(breaches.front());
    }
    return std::make_shared<SerializableAnatomyDatabaseFactory>(std::move(tables), ReadSubparts());
}

SerializableAnatomyDatabase ContentPack::ReadItems(DatabaseVariant variant) const {
    return ReadItemTable(TextTable::Read(File(PackKeys::Items(variant))), variant);
}

SerializableSubpartDatabase ContentPack::ReadSubparts() const {
    return ReadSubpartTable(TextTable::Read(File(PackKeys::Subparts)));
}

SerializableAnimationDatabase ContentPack::ReadAnimations() const {
    return ReadAnimationTable(TextTable::Read(File(PackKeys::Animations)));
}

std::vector<TextRow> ContentPack::ReadTexts(EducationLevel level) const {
    return ReadTextRows(TextTable::Read(File(PackKeys::Texts(level))));
}

} // namespace Database
