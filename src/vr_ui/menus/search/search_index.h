#pragma once

#include "anatomy_data/database/anatomy_database.h"

#include <functional>
#include <optional>

namespace Utils::Search {

/// The single structures of one database under their names in one language, sorted and folded once, so that a query is
/// only a pass over short strings. The items must outlive it.
///
/// A structure that is drawn whole, such as the heart, is found as itself, and then offers the single structures within
/// it; so does one that is only made of others, such as the bones of a limb, and a body system, such as the brain,
/// whose structures belong to no larger one. Every structure is found by its name in the language, its Latin name, its
/// English name and the synonyms that textbooks use.
class SearchIndex {
public:
    using Items = std::vector<const Database::AnatomyItem*>;

    /// What a search offers: a structure, or, where there is none, a whole body system, by the name it was found by.
    struct Result {
        const Database::AnatomyItem* item = nullptr;
        Database::SystemType system{};
        std::string name;
    };
    using Results = std::vector<Result>;

    /// What it needs to know of one item, copied, so that the index can be built on a worker.
    struct Entry {
        const Database::AnatomyItem* item;
        std::int32_t id;
        std::string name, latinName, englishName;
        /// Other names that textbooks use.
        std::vector<std::string> synonyms;
        /// Of a structure made of others, the single structures within it, at any depth; empty for a single one.
        Items leaves;
        bool wholeSystem = false; ///< Stands for a body system, and `item` is null.
    };
    /// With `Names::systemOf`, each system that holds single structures is an entry too, under that name.
    /// What the entries are found by, besides the Latin and English names: each but the first may be left out.
    struct Names {
        std::function<std::string(const Database::AnatomyItem&)> of;
        std::function<std::vector<std::string>(const Database::AnatomyItem&)> synonymsOf = {};
        std::function<std::string(Database::SystemType)> systemOf = {};
        std::function<std::vector<std::string>(Database::SystemType)> systemSynonymsOf = {};
    };
    static std::vector<Entry> EntriesOf(const Database::ItemMap& items, const Names& names);

    SearchIndex(std::vector<Entry> entries, const std::string& languageCode);

    /// Those with a name that is `text` as a whole, then those with it as a whole word, at the start, and elsewhere; in
    /// each grade the systems and the structures found as themselves by name, then the parts of the larger structures
    /// and then of the systems, each by name, and within each by name. Case and accents do not count, and a name is
    /// listed once.
    Results Find(std::string_view text, std::size_t most) const;

private:
    struct Candidate {
        /// Its name, Latin and English names and synonyms.
        std::vector<std::string> folded;
        /// By name: the item itself, or the single structures within it.
        std::vector<std::size_t> leaves;
        /// Of a whole system, which is a result too.
        std::optional<Result> whole;
    };
    struct Shown {
        const Database::AnatomyItem* item;
        std::string name;
    };
    /// What a result can be, by name.
    std::vector<Shown> _shown;
    /// Those found as themselves, and those that offer their parts.
    std::vector<Candidate> _single, _composite, _systems;
};

} // namespace Utils::Search
