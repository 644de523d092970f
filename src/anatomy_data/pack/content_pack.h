#pragma once

#include "anatomy_data/database/serializable_anatomy_database_factory.h"
#include "anatomy_data/pack/pack_manifest.h"
#include "anatomy_data/pack/pack_tables.h"

#include <memory>
#include <optional>

namespace Database {

/// A folder of anatomy content (see docs/content.md), opened for reading. It holds the manifest only; each `Read`
/// goes to the disk, and throws `Engine::FileError` or `TableError`. Safe on any thread.
class ContentPack {
public:
    explicit ContentPack(Engine::Path folder);
    /// The atlas pack if one has been built, else the built-in pack.
    static Engine::Path DefaultFolder();

    const Engine::Path& Folder() const { return _folder; }
    const PackManifest& Manifest() const { return _manifest; }

    /// The file of a spawnable id or of one of `PackKeys`. A key is only ever looked up, so it may come from a peer.
    std::optional<Engine::Path> Find(std::string_view key) const;
    /// As `Find`, but throws `Engine::FileError` for an unknown key.
    Engine::Path File(std::string_view key) const;
    /// The spawnable ids of all model parts, of all variants.
    std::vector<std::string> SpawnableIds() const;

    std::shared_ptr<SerializableAnatomyDatabaseFactory> ReadDatabases() const;
    SerializableAnatomyDatabase ReadItems(DatabaseVariant variant) const;
    SerializableSubpartDatabase ReadSubparts() const;
    SerializableAnimationDatabase ReadAnimations() const;
    /// The names and descriptions. The first row fills every language.
    std::vector<TextRow> ReadTexts(EducationLevel level) const;

private:
    Engine::Path _folder;
    PackManifest _manifest;
};

} // namespace Database
