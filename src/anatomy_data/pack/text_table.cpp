/*
 * Reads tab-separated text into a header and rows of cells, and writes the same form back. Read
 * takes the first line as the columns and each later one as a row; AddRow flattens cells first, so
 * that ToText can join them without escaping.
 */
#include "anatomy_data/pack/text_table.h"

#include <fmt/format.h>

#include <algorithm>

namespace Database {
namespace {

// A line with n tabs gives n + 1 cells: "a\t\tb" gives "a", "" and "b", and an empty line gives
// one empty cell.
std::vector<std::string> SplitLine(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::vector<std::string> cells;
    for (auto tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t')) {
        cells.emplace_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    cells.emplace_back(line);
    return cells;
}

std::string OnOneLine(std::string_view cell) {
    std::string text;
    // Dropping '\r' makes a Windows line end come out as one "\n" pair, not two marks.
    for (const char c : cell) {
        if (c == '\n')
            text += "\\n";
        else if (c != '\r')
            text += c == '\t' ? ' ' : c;
    }
    return text;
}

} // namespace

TextTable::TextTable(std::vector<std::string> columns) : _columns(std::move(columns)) {}

TextTable TextTable::Read(const Engine::Path& file) {
    const std::string contents = Engine::ReadText(file);
    std::string_view text = contents;
    if (constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF"; text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    // Keeps trailing blank lines from becoming rows. If nothing else is in the file, npos + 1
    // wraps to 0 and the text becomes empty.
    text = text.substr(0, text.find_last_not_of("\r\n\t") + 1);

    const auto nextLine = [&text] {
        const std::string_view line = text.substr(0, text.find('\n'));
        // The + 1 skips the line break; the last line has none, so min stops at the end of the
        // text.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        return SplitLine(line);
    };
    TextTable table(nextLine());
    table._source = file.string();
    while (!text.empty()) table._rows.push_back(nextLine());
    return table;
}

std::size_t TextTable::Column(std::string_view name) const {
    const auto found = std::ranges::find(_columns, name);
    if (found == _columns.end()) throw Engine::FileError(_source, fmt::format("has no column \"{}\"", name));
    return found - _columns.begin();
}

// The blank is static because a reference to it is returned. A short row is tolerated, but a row
// index past the end throws from at().
const std::string& TextTable::Cell(std::size_t row, std::size_t column) const {
    static const std::string blank;
    const auto& cells = _rows.at(row);
    return column < cells.size() ? cells[column] : blank;
}

void TextTable::AddRow(std::vector<std::string> cells) {
    for (std::string& cell : cells) cell = OnOneLine(cell);
    _rows.push_back(std::move(cells));
}

std::string TextTable::ToText() const {
    std::string text = fmt::format("{}\n", fmt::join(_columns, "\t"));
    for (const auto& row : _rows) text += fmt::format("{}\n", fmt::join(row, "\t"));
    return text;
}

} // namespace Database
