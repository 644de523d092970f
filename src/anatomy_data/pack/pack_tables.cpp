/*
 * Maps the columns of a pack's tables to typed rows and back. Each reader passes a converter to
 * ReadRows, which calls it once per row with a Row view. The converter fetches cells by column
 * name, so the order of columns in the file does not matter, and the first cell that fails to
 * parse ends the read with a TableError. Each ToTable names its header and its cells separately,
 * so the two must keep the same order, and the header must match the names its reader asks for.
 */
#include "anatomy_data/pack/pack_tables.h"

#include "engine/text/numbers.h"

#include <fmt/format.h>

#include <cmath>

namespace Database {
namespace {

/// Reads the cells of one row by column name.
struct Row {
    // A reference, so a Row must not outlive its table; ReadRows makes each one for a single call.
    const TextTable& table;
    std::size_t index;

    const std::string& Text(std::string_view column) const { return table.Cell(index, column); }

    // A cell that parses to infinity or NaN is refused like one that does not parse at all.
    template <class T>
    T Number(std::string_view column) const {
        const auto value = Engine::ParseNumber<T>(Text(column));
        if (!value || !std::isfinite(double(*value))) Refuse(column);
        return *value;
    }

    template <class Enum>
    Enum Member(std::string_view column) const {
        const auto value = Parse<Enum>(Text(column));
        if (!value) Refuse(column);
        return *value;
    }

    // Never returns, so Number and Member reach their dereference only with a value. A cell "abc"
    // under "Id" is reported as "abc" is not a valid Id.
    [[noreturn]] void Refuse(std::string_view column) const {
        throw TableError(table.Source(), index, fmt::format("\"{}\" is not a valid {}", Text(column), column));
    }
};

// The row type is whatever the converter returns, so one loop serves all four tables. A table with
// a header only gives an empty vector.
template <class Convert>
auto ReadRows(const TextTable& table, Convert convert) {
    std::vector<std::invoke_result_t<Convert, Row>> rows;
    for (std::size_t index = 0; index < table.RowCount(); ++index) rows.push_back(convert(Row{table, index}));
    return rows;
}

} // namespace

SerializableAnatomyDatabase ReadItemTable(const TextTable& table, DatabaseVariant variant) {
    auto rows = ReadRows(table, [](Row row) {
        // The name has no column of its own: it repeats ReadableId, and ToTable does not write it.
        return SerializableAnatomyDatabase::SerializableAnatomyItem{
            .name = row.Text("ReadableId"),
            .Id = row.Number<std::int32_t>("Id"),
            .StringId = row.Text("StringId"),
            .ReadableId = row.Text("ReadableId"),
            .LatinName = row.Text("LatinName"),
            .ItemType = row.Member<ItemType>("ItemType"),
            .LocationType = row.Member<LocationType>("LocationType"),
            .StructureLevel = row.Number<std::int32_t>("StructureLevel"),
            .SystemType = row.Member<SystemType>("SystemType"),
            .ParentId = row.Number<std::int32_t>("ParentId"),
            .Transparency = row.Number<float>("Transparency")};
    });
    // The variant is not stored in the table either, so the caller must pass the one that the file
    // was looked up by.
    return SerializableAnatomyDatabase(variant, std::move(rows), table.Source());
}

TextTable ToTable(const SerializableAnatomyDatabase& items) {
    TextTable table({"Id", "StringId", "ReadableId", "LatinName", "ItemType", "LocationType", "StructureLevel",
                     "SystemType", "ParentId", "Transparency"});
    // Numbers are written in fmt's shortest form that reads back as the same value, so a float of
    // 0.1 becomes "0.1".
    for (const auto& row : items.Rows())
        table.AddRow({fmt::to_string(row.Id), row.StringId, row.ReadableId, row.LatinName, ToString(row.ItemType),
                      ToString(row.LocationType), fmt::to_string(row.StructureLevel), ToString(row.SystemType),
                      fmt::to_string(row.ParentId), fmt::to_string(row.Transparency)});
    return table;
}

SerializableSubpartDatabase ReadSubpartTable(const TextTable& table) {
    auto rows = ReadRows(table, [](Row row) {
        return Subpart{.Id = row.Number<std::int32_t>("Id"),
                       .ColorId = row.Number<std::uint8_t>("ColorId"),
                       .AnatomyItemId = row.Number<std::int32_t>("AnatomyItemId"),
                       .SubpartType = row.Member<SubpartType>("SubpartType"),
                       .EnglishName = row.Text("EnglishName"),
                       .LatinName = row.Text("LatinName")};
    });
    return SerializableSubpartDatabase(std::move(rows), table.Source());
}

TextTable ToTable(const SerializableSubpartDatabase& subparts) {
    TextTable table({"Id", "ColorId", "AnatomyItemId", "SubpartType", "EnglishName", "LatinName"});
    // The cast has ColorId formatted as an int, so 65 is written as "65", which Number can parse
    // back.
    for (const auto& row : subparts.Rows())
        table.AddRow({fmt::to_string(row.Id), fmt::to_string(int(row.ColorId)), fmt::to_string(row.AnatomyItemId),
                      ToString(row.SubpartType), row.EnglishName, row.LatinName});
    return table;
}

SerializableAnimationDatabase ReadAnimationTable(const TextTable& table) {
    auto rows = ReadRows(table, [](Row row) {
        return SerializableAnimationDatabase::SerializableAnimationItem{row.Number<std::int32_t>("Id"),
                                                                        row.Text("Name")};
    });
    return SerializableAnimationDatabase(std::move(rows), table.Source());
}

TextTable ToTable(const SerializableAnimationDatabase& animations) {
    TextTable table({"Id", "Name"});
    for (const auto& row : animations.Rows()) table.AddRow({fmt::to_string(row.Id), row.Name});
    return table;
}

std::vector<TextRow> ReadTextRows(const TextTable& table) {
    return ReadRows(table, [](Row row) {
        // Filled by position, so the cells must follow the order of TextRow's fields. Six of them
        // are strings, so a swap would still compile and put a text under the wrong language.
        // Blank languages are passed on blank; the fallback to English is not applied here.
        return TextRow{row.Number<std::int32_t>("order"),
                       row.Text("id"),
                       row.Text("eng"),
                       row.Text("sk"),
                       row.Text("cz"),
                       row.Text("de"),
                       row.Text("es")};
    });
}

TextTable ToTable(std::span<const TextRow> texts) {
    TextTable table({"order", "id", "eng", "sk", "cz", "de", "es"});
    for (const auto& row : texts)
        table.AddRow({fmt::to_string(row.order), row.id, row.eng, row.sk, row.cz, row.de, row.es});
    return table;
}

} // namespace Database
