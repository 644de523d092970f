/*
 * Prepares the names of structures and systems once and then matches queries against them. The
 * constructor folds each name with its alternatives and sorts the candidates by name in the given
 * language. Find grades them against the query and uses their place in the sorted list as the
 * order by name, so the list must not change after construction. BoldMatch marks the matched part
 * in a name that is to be shown.
 */
#include "mobile_ui/search/search_candidates.h"

#include "engine/text/unicode.h"
#include "engine/text/utf8.h"

#include <algorithm>
#include <set>
#include <tuple>

using namespace Engine;

namespace Mobile {

SearchCandidates::SearchCandidates(const Database::ItemMap& items, const Names& names,
                                   const std::string& languageCode) {
    std::set<Database::SystemType> systems;
    for (const auto& [id, item] : items) {
        // An item of another type is passed over, and a system that holds only such items does not
        // become a candidate either.
        if (item.ItemType != Database::ItemType::Leaf && item.ItemType != Database::ItemType::DetailPart) continue;
        std::string name = names.of(item);
        std::vector<std::string> folded{Unicode::Fold(name), Unicode::Fold(item.LatinName),
                                        Unicode::Fold(item.ReadableId)};
        if (names.synonymsOf)
            for (const std::string& synonym : names.synonymsOf(item)) folded.push_back(Unicode::Fold(synonym));
        // The size is read before the element is added, so the first candidate gets 0. The pointer
        // leads into the caller's map.
        _candidates.push_back({&item, item.SystemType, std::move(name), std::move(folded), _candidates.size()});
        systems.insert(item.SystemType);
    }
    if (names.systemOf)
        for (const Database::SystemType system : systems)
            if (std::string name = names.systemOf(system); !name.empty()) {
                std::vector<std::string> folded{Unicode::Fold(name)};
                if (names.systemSynonymsOf)
                    for (const std::string& synonym : names.systemSynonymsOf(system))
                        folded.push_back(Unicode::Fold(synonym));
                // The null item is what marks a whole system, here and for whoever reads the
                // results.
                _candidates.push_back({nullptr, system, std::move(name), std::move(folded), _candidates.size()});
            }
    // Equal names keep the order of the table, in which the candidates were made.
    const Unicode::Collator collator(languageCode);
    // This sort does not keep equal elements in order by itself, hence the comparison of
    // tableOrder.
    std::ranges::sort(_candidates, [&](const Candidate& one, const Candidate& other) {
        const int order = collator.Compare(one.name, other.name);
        return order != 0 ? order < 0 : one.tableOrder < other.tableOrder;
    });
}

std::vector<const SearchCandidates::Candidate*> SearchCandidates::Find(std::string_view query) const {
    const std::string folded = Unicode::Fold(query);
    // Tuples compare from left to right: first the grade, then false for a system before true for
    // a structure, then the address in `_candidates`, which stands for the name.
    std::vector<std::tuple<Unicode::Match, bool, const Candidate*>> matches;
    for (const Candidate& candidate : _candidates)
        if (const auto match = Unicode::BestMatchOf(candidate.folded, folded); match != Unicode::Match::None)
            matches.emplace_back(match, candidate.item != nullptr, &candidate);
    // The candidates are in order by name already, and so are their places.
    std::ranges::sort(matches);
    // Cut before equal names are merged, so fewer rows can come out: of 30 matches 25 stay, and if
    // two of those share a name, 24 rows are left.
    if (matches.size() > Most) matches.resize(Most);
    std::vector<const Candidate*> found;
    for (const auto& [match, isStructure, candidate] : matches) found.push_back(candidate);
    // One row for each name; structures that are found only by their Latin names share the empty one.
    std::vector<const Candidate*> rows;
    // The first of a name is kept, which is the one with the best grade. Comparing each with the
    // rows so far is cheap, as there are at most 25.
    for (const Candidate* candidate : found)
        if (std::ranges::none_of(rows, [&](const Candidate* row) { return row->name == candidate->name; }))
            rows.push_back(candidate);
    return rows;
}

std::string BoldMatch(const std::string& name, std::string_view query) {
    const std::string foldedQuery = Unicode::Fold(query);
    // Decoded so that places count characters and not bytes. In "left hand" the query "hand" is
    // found at 5, and characters 5 to 8 become bold.
    const std::u32string folded = Utf8::Decode(Unicode::Fold(name)), wanted = Utf8::Decode(foldedQuery);
    const std::size_t at = folded.find(wanted);
    if (at == std::u32string::npos || at == 0 || wanted.empty()) return name;
    // Folding keeps the number of characters of a precomposed name, so a place in one is a place in the other.
    const std::u32string characters = Utf8::Decode(name);
    // If folding changed the number of characters, the place found would not fit the name, so the
    // name is returned without bold.
    if (characters.size() != folded.size()) return name;
    return Utf8::Encode(characters.substr(0, at)) + "<b>" + Utf8::Encode(characters.substr(at, wanted.size())) +
           "</b>" + Utf8::Encode(characters.substr(at + wanted.size()));
}

} // namespace Mobile
