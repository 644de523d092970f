#pragma once

#include "anatomy_data/database/serializable_anatomy_database.h"
#include "anatomy_data/database/serializable_subpart_database.h"

#include <map>
#include <memory>

namespace Database {

/// Holds the authored tables, and builds each variant when it is first asked for. It keeps what it built for good.
/// `ContentPack` makes one, and the databases of all scenes share it.
class SerializableAnatomyDatabaseFactory final : public IAnatomyDatabaseFactory {
public:
    explicit SerializableAnatomyDatabaseFactory(
        std::vector<SerializableAnatomyDatabase> databases,
        SerializableSubpartDatabase subpartDatabase = SerializableSubpartDatabase());

    /// Throws `TableError` for a faulty table, and tries again at the next call.
    const IAnatomyDatabaseData* GetAnatomyDatabase(DatabaseVariant variant) const override;
    const SerializableSubpartDatabase& GetSubpartDatabase() const override { return _subpartDatabase; }
    /// The first table of that variant, or null.
    const SerializableAnatomyDatabase* GetSerializableAnatomyDatabase(DatabaseVariant variant) const;

private:
    std::vector<SerializableAnatomyDatabase> _databases;
    SerializableSubpartDatabase _subpartDatabase;
    mutable std::map<DatabaseVariant, std::unique_ptr<IAnatomyDatabaseData>> _cache;
};

} // namespace Database
