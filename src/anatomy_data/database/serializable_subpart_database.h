#pragma once

#include "anatomy_data/database/anatomy_database_interfaces.h"

#include <optional>

namespace Database {

/// The authored table of painted subparts, for all variants. The factory owns it.
class SerializableSubpartDatabase final : public ISubpartDatabase {
public:
    /// A row has exactly the record's fields.
    using SerializableSubpart = Subpart;

    /// `source` names the table's file in errors.
    explicit SerializableSubpartDatabase(std::vector<SerializableSubpart> subParts = {},
                                         std::string source = "subpart table");

    const std::vector<SerializableSubpart>& Rows() const { return _subParts; }
    const std::string& Source() const { return _source; }

    /// Indexed at the first call. Throws `TableError` if two rows of one item have the same type and colour id.
    const SubpartsByItemId& GetSubparts() const override;
    /// Replaces the rows. An index that was already built stays as it is, because others point into it.
    void SaveSubparts(std::span<const Subpart> subparts) { _subParts.assign(subparts.begin(), subparts.end()); }

private:
    std::vector<SerializableSubpart> _subParts;
    std::string _source;
    mutable std::optional<SubpartsByItemId> _cache;
};

} // namespace Database
