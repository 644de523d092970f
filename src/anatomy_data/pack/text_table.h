#pragma once

#include "anatomy_data/database/table_error.h"
#include "engine/core/files.h"

#include <string>
#include <string_view>
#include <vector>

namespace Database {

/// A tab-separated file with a header row, as a spreadsheet saves it: no quoting, and either kind of line end.
class TextTable {
public:
    explicit TextTable(std::vector<std::string> columns);
    /// Throws `Engine::FileError`.
    static TextTable Read(const Engine::Path& file);

    const std::string& Source() const { return _source; }
    std::size_t RowCount() const { return _rows.size(); }
    /// Throws `Engine::FileError` if the header lacks it.
    std::size_t Column(std::string_view name) const;
    /// Empty beyond the end of a short row.
    const std::string& Cell(std::size_t row, std::size_t column) const;
    const std::string& Cell(std::size_t row, std::string_view column) const { return Cell(row, Column(column)); }

    /// A tab in a cell becomes a space, and a line break the two characters backslash and n.
    void AddRow(std::vector<std::string> cells);
    std::string ToText() const;

private:
    std::string _source;
    std::vector<std::string> _columns;
    std::vector<std::vector<std::string>> _rows;
};

} // namespace Database
