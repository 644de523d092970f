/*
 * Finds the authored table of a variant, builds its database on the first request and answers
 * later requests from a cache.
 */
#include "anatomy_data/database/serializable_anatomy_database_factory.h"

#include "anatomy_data/database/anatomy_database_data.h"

#include <algorithm>

namespace Database {

SerializableAnatomyDatabaseFactory::SerializableAnatomyDatabaseFactory(
    std::vector<SerializableAnatomyDatabase> databases, SerializableSubpartDatabase subpartDatabase)
    : _databases(std::move(databases)), _subpartDatabase(std::move(subpartDatabase)) {}

const IAnatomyDatabaseData* SerializableAnatomyDatabaseFactory::GetAnatomyDatabase(DatabaseVariant variant) const {
    // The cache owns each database through a `unique_ptr` in a map, so pointers handed out earlier
    // stay valid when other variants are added.
    if (const auto cached = _cache.find(variant); cached != _cache.end()) return cached->second.get();
    const auto* table = GetSerializableAnatomyDatabase(variant);
    if (!table) return nullptr;
    // `GetAllItems` may throw. Nothing has been cached by then, so the next call starts afresh.
    auto data = std::make_unique<AnatomyDatabaseData>(table->GetAllItems(), std::int32_t(variant));
    return _cache.emplace(variant, std::move(data)).first->second.get();
}

const SerializableAnatomyDatabase*
SerializableAnatomyDatabaseFactory::GetSerializableAnatomyDatabase(DatabaseVariant variant) const {
    const auto found = std::ranges::find(_databases, variant, &SerializableAnatomyDatabase::DatabaseVariant);
    // Points into `_databases`, which does not change after construction.
    return found == _databases.end() ? nullptr : &*found;
}

} // namespace Database
