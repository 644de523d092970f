/*
 * Reads one of the atlas's two concept trees and tells which concepts a mesh file belongs to, from
 * the most specific to the most general. One table links files to concepts, and the other links
 * concepts to their parents. The sorting is done once in the constructor, so that lookups only
 * copy a finished list.
 */
#include "content/atlas/concept_tree.h"

#include "anatomy_data/pack/text_table.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace Content {
namespace {

std::unordered_map<std::string, int> ReadDepths(const Engine::Path& relations) {
    const auto table = Database::TextTable::Read(relations);
    std::unordered_map<std::string, std::string> parents;
    // emplace keeps the first parent listed for a child, so each climb follows a single path.
    for (std::size_t row = 0; row < table.RowCount(); ++row)
        parents.emplace(table.Cell(row, "child name"), table.Cell(row, "parent name"));

    constexpr int deepest = 64; // Ends the climb even if the table has a loop.
    std::unordered_map<std::string, int> depths;
    for (const auto& [child, parent] : parents) {
        // Counts the steps up to the top: with A under B under C, A gets 2 and B gets 1. C has no
        // parent and so no entry, which the lookup in the sort turns into 0.
        int& depth = depths[child];
        for (auto above = parents.find(child); above != parents.end() && depth < deepest;
             above = parents.find(above->second))
            ++depth;
    }
    return depths;
}

} // namespace

ConceptTree::ConceptTree(const Engine::Path& elements, const Engine::Path& relations) {
    const auto table = Database::TextTable::Read(elements);
    const std::size_t nameColumn = table.Column("name"), fileColumn = table.Column("element file id");
    std::unordered_map<std::string, int> fileCounts;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        _conceptsByFile[table.Cell(row, fileColumn)].push_back(table.Cell(row, nameColumn));
        ++fileCounts[table.Cell(row, nameColumn)];
    }
    auto depths = ReadDepths(relations);
    for (auto& [file, concepts] : _conceptsByFile)
        std::ranges::sort(concepts, {}, [&](const std::string& name) {
            // A concept with fewer files is more specific, so one that covers 1 file precedes one
            // that covers 40. On a tie the deeper one goes first, hence the minus sign, and the
            // name settles the rest so that the order is the same on every run.
            return std::tuple(fileCounts[name], -depths[name], std::string_view(name));
        });
}

std::vector<std::string> ConceptTree::ConceptsOf(const std::string& fileId) const {
    const auto found = _conceptsByFile.find(fileId);
    // A file that the table does not list has no concepts, which is not an error.
    if (found == _conceptsByFile.end()) return {};
    return found->second;
}

std::vector<std::string> ConceptTree::FileIds() const {
    std::vector<std::string> ids;
    for (const auto& [file, concepts] : _conceptsByFile) ids.push_back(file);
    return ids;
}

} // namespace Content
