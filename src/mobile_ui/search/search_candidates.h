#pragma once

#include "anatomy_data/database/anatomy_records.h"

#include <functional>

namespace Mobile {

/// The structures of one database that are drawn whole, single ones and those shown as the union of their parts,
/// under their names in one language, sorted and folded once, so that each search of the phone's panel is a pass over
/// short strings. The items must outlive it.
class SearchCandidates {
public:
    static constexpr std::size_t Most = 25;

    struct Candidate {
        const Database::AnatomyItem* item;
        /// What the structure is found by: the stored translation of its text id, perhaps empty.
        std::string name;
        std::string foldedName, foldedLatin, foldedEnglish;
        std::size_t tableOrder;
    };

    SearchCandidates(const Database::ItemMap& items,
                     const std::function<std::string(const Database::AnatomyItem&)>& nameOf,
                     const std::string& languageCode);

    /// Those whose name, Latin or English name is the folded `query` as a whole, then those with it as a whole word, at
    /// the start and elsewhere, each by name; a name once.
    std::vector<const Candidate*> Find(std::string_view query) const;

private:
    std::vector<Candidate> _candidates;
};

/// Bolds the first place where the folded `query` stands in `name`, counted in characters, unless it is the start.
std::string BoldMatch(const std::string& name, std::string_view query);

} // namespace Mobile
