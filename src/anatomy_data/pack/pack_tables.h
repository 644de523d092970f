#pragma once

#include "anatomy_data/database/serializable_anatomy_database.h"
#include "anatomy_data/database/serializable_animation_database.h"
#include "anatomy_data/database/serializable_subpart_database.h"
#include "anatomy_data/pack/text_table.h"

/// The columns of a pack's tables, both ways. Reading throws `TableError` for a cell that cannot be understood.
namespace Database {

/// A row of a pack's names and descriptions. A blank language falls back to English.
struct TextRow {
    std::int32_t order = 0;
    std::string id, eng, sk, cz, de, es;
};

SerializableAnatomyDatabase ReadItemTable(const TextTable& table, DatabaseVariant variant);
SerializableSubpartDatabase ReadSubpartTable(const TextTable& table);
SerializableAnimationDatabase ReadAnimationTable(const TextTable& table);
std::vector<TextRow> ReadTextRows(const TextTable& table);

TextTable ToTable(const SerializableAnatomyDatabase& items);
TextTable ToTable(const SerializableSubpartDatabase& subparts);
TextTable ToTable(const SerializableAnimationDatabase& animations);
TextTable ToTable(std::span<const TextRow> texts);

} // namespace Database
