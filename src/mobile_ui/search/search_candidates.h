#pragma once

#include "anatomy_data/database/anatomy_records.h"

#include <functional>

namespace Mobile {

/// The single structures of one database under their names in one language, sorted and folded once, so that each
/// search of the phone's panel is a pass over short strings. The items must outlive it.
class SearchCandidates {
public:
    static constexpr std::size_t MostByStart = 15, MostWithin = 10;

    struct Candidate {
        const Database::AnatomyItem* item;
        /// What the structure is found by: the stored translation of its text id, perhaps empty.
        std::string name;
        std::string foldedName, foldedLatin;
        std::size_t tableOrder;
    };

    SearchCandidates(const Database::ItemMap& items,
                     const std::function<std::string(const Database::AnatomyItem&)>& nameOf,
                     const std::string& languageCode);

    /// Those whose name or Latin name starts with the folded `query`, then those that contain it; a name once.
    std::vector<const Candidate*> Find(std::string_view query) const;

private:
    std::vector<Candidate> _candidates;
};

/// Bolds the first place where the folded `query` stands in `name`, counted in characters, unless it is the start.
std::string BoldMatch(const std::string& name, std::string_view query);

} // namespace Mobile
