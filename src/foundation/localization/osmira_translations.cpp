/*
 * Reads tab-separated tables into rows, one text per language. ReadFolder joins the files that
 * ReadFile parses, and Text picks the column of a language. Ids are normalized here, as the
 * translator does with the keys it looks up.
 */
#include "foundation/localization/osmira_translations.h"

#include "foundation/localization/translator.h"
#include "foundation/nodes/text_extensions.h"

using namespace Engine;

namespace {

constexpr std::string_view Header = "id\teng\tsk\tcz\tde\tes";

// A tab at the end of the line yields no empty last cell, so "a\tb\t" gives two cells. The written
// pair of backslash and n becomes a real line break.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream stream(line);
    for (std::string cell; std::getline(stream, cell, '\t');)
        cells.push_back(Extensions::ReplaceAll(std::move(cell), {{"\\n", "\n"}}));
    return cells;
}

} // namespace

const std::string& OsmiraTranslationsData::Text(Localization::LocalizationLanguage lang) const {
    using enum Localization::LocalizationLanguage;
    switch (lang) {
    case EN: return eng;
    case SK: return sk;
    case CZ: return cz;
    case DE: return de;
    case ES: return es;
    default: throw std::out_of_range("lang");
    }
}

OsmiraTranslations OsmiraTranslations::ReadFile(const Path& file) {
    OsmiraTranslations table;
    std::istringstream lines(ReadText(file));
    // Counts blank and comment lines too, so that the number in an error matches the line in the
    // file.
    int row = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with('\r')) line.pop_back();
        if (++row == 1) {
            // Testing only the end lets a byte order mark before "id" pass.
            if (!line.ends_with(Header)) throw FileError(file, "row 1: the columns must be id, eng, sk, cz, de, es");
            continue;
        }
        if (line.empty() || line.starts_with('#')) continue;

        auto cells = Cells(line);
        if (cells.size() > 6) throw FileError(file, fmt::format("row {}: more than six cells", row));
        // Short rows are filled with empty cells, since all six are read below.
        cells.resize(6);
        table.dataArray.push_back(
            {row, Localization::Translator::NormalizeKey(cells[0]), cells[1], cells[2], cells[3], cells[4], cells[5]});
    }
    return table;
}

OsmiraTranslations OsmiraTranslations::ReadFolder(const Path& folder) {
    // The set sorts the paths, as directory iteration has no fixed order. The order matters: the
    // translator keeps the first text it meets for an id.
    std::set<Path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".tsv") files.insert(entry.path());

    OsmiraTranslations all;
    for (const Path& file : files) {
        OsmiraTranslations table = ReadFile(file);
        std::ranges::move(table.dataArray, std::back_inserter(all.dataArray));
    }
    return all;
}
