#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Database {

/// A row of an authored table is wrong. Rows are counted as a spreadsheet shows them: the header is row 1.
class TableError : public std::runtime_error {
public:
    /// `index` counts from 0 at the first row below the header.
    /// A problem that names its table, and its row if it has one.
    explicit TableError(const std::string& problem) : std::runtime_error(problem) {}
    TableError(std::string_view source, std::size_t index, std::string_view problem)
        : std::runtime_error(std::string(source) + ", row " + std::to_string(index + 2) + ": " + std::string(problem)) {
    }
};

} // namespace Database
