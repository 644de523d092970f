#pragma once

#include "anatomy_data/database/anatomy_records.h"

#include <functional>

namespace Mobile {

/// The structures of one database that are drawn whole, single ones and those shown as the union of their parts,
/// and the body systems that hold them, under their names in one language, sorted and folded once, so that each
/// search of the phone's panel is a pass over short strings. The items must outlive it.
class SearchCandidates {
public:
    static constexpr std::size_t Most = 25;

    struct Candidate {
        /// None for a whole system.
        const Database::AnatomyItem* item;
        Database::SystemType system;
        /// What the structure is found by: the stored translation of its text id, perhaps empty.
        std::string name;
        /// Its name, Latin and English names and synonyms.
        std::vector<std::string> folded;
        std::size_t tableOrder;
    };
    struct Names {
        std::function<std::string(const Database::AnatomyItem&)> of;
        std::function<std::vector<std::string>(const Database::AnatomyItem&)> synonymsOf = {};
        /// Where it gives a name, the system is a candidate too.
        std::function<std::string(Database::SystemType)> systemOf = {};
        std::function<std::vector<std::string>(Database::SystemType)> systemSynonymsOf = {};
    };

    SearchCandidates(const Database::ItemMap& items, const Names& names, const std::string& languageCode);

    /// Those whose name, Latin or English name or a synonym is the folded `query` as a whole, then those with it as a
    /// whole word, at the start and elsewhere; in each grade the systems first, and then each by name; a name once.
    std::vector<const Candidate*> Find(std::string_view query) const;

private:
    std::vector<Candidate> _candidates;
};

/// Bolds the first place where the folded `query` stands in `name`, counted in characters, unless it is the start.
std::string BoldMatch(const std::string& name, std::string_view query);

} // namespace Mobile
