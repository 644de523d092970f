#pragma once

#include "anatomy_data/pack/content_pack.h"
#include "foundation/localization/osmira_translations.h"

namespace Database {

/// The content pack that this run teaches from, as `Service<CurrentContent>()`.
class CurrentContent {
public:
    /// Before the first use; otherwise it is the default pack.
    void SetFolder(Engine::Path folder) { _folder = std::move(folder); }
    /// Opened on first use. Throws `Engine::FileError`.
    const ContentPack& Pack();
    /// Shared by all scenes, so each variant is built once.
    const std::shared_ptr<SerializableAnatomyDatabaseFactory>& Databases();
    /// The names and descriptions, for a localization manager.
    OsmiraTranslations ReadTranslations(EducationLevel level);

private:
    Engine::Path _folder = ContentPack::DefaultFolder();
    std::optional<ContentPack> _pack;
    std::shared_ptr<SerializableAnatomyDatabaseFactory> _databases;
};

} // namespace Database
