/*
 * Indexes the painted subparts first by item and then by type and colour id, once, and returns the
 * same index from then on.
 */
#include "anatomy_data/database/serializable_subpart_database.h"

#include "anatomy_data/database/table_error.h"

#include <fmt/format.h>

namespace Database {

SerializableSubpartDatabase::SerializableSubpartDatabase(std::vector<SerializableSubpart> subParts, std::string source)
    : _subParts(std::move(subParts)), _source(std::move(source)) {}

const SubpartsByItemId& SerializableSubpartDatabase::GetSubparts() const {
    if (_cache) return *_cache;
    SubpartsByItemId subparts;
    for (std::size_t index = 0; index < _subParts.size(); ++index) {
        const auto& row = _subParts[index];
        // The colour id need only be unique within one type of one item: colour 3 may occur in
        // both `SP0` and `SP1`. An item without rows gets no entry.
        if (!subparts[row.AnatomyItemId].emplace(SubpartKey{row.SubpartType, row.ColorId}, row).second)
            throw TableError(_source, index,
                             fmt::format("duplicate colour id {} in {} of item {}", row.ColorId,
                                         ToString(row.SubpartType), row.AnatomyItemId));
    }
    // Stored only when complete, so a faulty row leaves the cache empty.
    return _cache.emplace(std::move(subparts));
}

} // namespace Database
