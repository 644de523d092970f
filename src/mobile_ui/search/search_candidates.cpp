#include "mobile_ui/search/search_candidates.h"

#include "engine/text/unicode.h"
#include "engine/text/utf8.h"

#include <algorithm>

using namespace Engine;

namespace Mobile {

SearchCandidates::SearchCandidates(const Database::ItemMap& items,
                                   const std::function<std::string(const Database::AnatomyItem&)>& nameOf,
                                   const std::string& languageCode) {
    for (const auto& [id, item] : items) {
        if (item.ItemType == Database::ItemType::Composite || item.ItemType == Database::ItemType::DetailPart) continue;
        std::string name = nameOf(item);
        std::string folded = Unicode::Fold(name);
        _candidates.push_back(
            {&item, std::move(name), std::move(folded), Unicode::Fold(item.LatinName), _candidates.size()});
    }
    // Equal names keep the order of the table, in which the candidates were made.
    const Unicode::Collator collator(languageCode);
    std::ranges::sort(_candidates, [&](const Candidate& one, const Candidate& other) {
        const int order = collator.Compare(one.name, other.name);
        return order != 0 ? order < 0 : one.tableOrder < other.tableOrder;
    });
}

std::vector<const SearchCandidates::Candidate*> SearchCandidates::Find(std::string_view query) const {
    const std::string folded = Unicode::Fold(query);
    std::vector<const Candidate*> byStart, within;
    for (const Candidate& candidate : _candidates) {
        if (byStart.size() < MostByStart &&
            (candidate.foldedName.starts_with(folded) || candidate.foldedLatin.starts_with(folded)))
            byStart.push_back(&candidate);
        if (within.size() < MostWithin && (candidate.foldedName.find(folded) != std::string::npos ||
                                           candidate.foldedLatin.find(folded) != std::string::npos))
            within.push_back(&candidate);
    }
    std::vector<const Candidate*> found = byStart;
    for (const Candidate* candidate : within)
        if (std::ranges::find(byStart, candidate) == byStart.end()) found.push_back(candidate);
    // One row for each name; structures that are found only by their Latin names share the empty one.
    std::vector<const Candidate*> rows;
    for (const Candidate* candidate : found)
        if (std::ranges::none_of(rows, [&](const Candidate* row) { return row->name == candidate->name; }))
            rows.push_back(candidate);
    return rows;
}

std::string BoldMatch(const std::string& name, std::string_view query) {
    const std::string foldedQuery = Unicode::Fold(query);
    const std::u32string folded = Utf8::Decode(Unicode::Fold(name)), wanted = Utf8::Decode(foldedQuery);
    const std::size_t at = folded.find(wanted);
    if (at == std::u32string::npos || at == 0 || wanted.empty()) return name;
    // Folding keeps the number of characters of a precomposed name, so a place in one is a place in the other.
    const std::u32string characters = Utf8::Decode(name);
    if (characters.size() != folded.size()) return name;
    return Utf8::Encode(characters.substr(0, at)) + "<b>" + Utf8::Encode(characters.substr(at, wanted.size())) +
           "</b>" + Utf8::Encode(characters.substr(at + wanted.size()));
}

} // namespace Mobile
