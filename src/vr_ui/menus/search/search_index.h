#pragma once

#include "anatomy_data/database/anatomy_database.h"

#include <functional>

namespace Utils::Search {

/// The single structures of one database under their names in one language, sorted and folded once, so that a query is
/// only a pass over short strings. The items must outlive it.
///
/// A structure made of others, such as the heart, is found by its own name too, and then offers the single structures
/// within it. So is a body system, such as the brain, whose structures belong to no larger one.
class SearchIndex {
public:
    using Items = std::vector<const Database::AnatomyItem*>;

    /// What it needs to know of one item, copied, so that the index can be built on a worker.
    struct Entry {
        const Database::AnatomyItem* item;
        std::int32_t id;
        std::string name, latinName;
        /// Of a structure made of others, the single structures within it, at any depth; empty for a single one.
        Items leaves;
        bool wholeSystem = false; ///< Stands for a body system, and `item` is null.
    };
    /// With `systemNameOf`, each system that holds single structures is an entry too, under that name.
    static std::vector<Entry> EntriesOf(const Database::ItemMap& items,
                                        const std::function<std::string(const Database::AnatomyItem&)>& nameOf,
                                        const std::function<std::string(Database::SystemType)>& systemNameOf = {});

    SearchIndex(std::vector<Entry> entries, const std::string& languageCode);

    /// Those whose name or Latin name starts with `text`, and then those where it contains it, each by name. Case and
    /// accents do not count, and a name is listed once. Places that are left go to the parts of the larger structures
    /// that match, taken in the same order, and within each by name, and then in the same way to those of the systems.
    Items Find(std::string_view text, std::size_t most) const;

private:
    struct Candidate {
        std::string foldedName, foldedLatin;
        /// By name: the item itself, or the single structures within it.
        std::vector<std::size_t> leaves;
    };
    struct Leaf {
        const Database::AnatomyItem* item;
        std::string name;
    };
    std::vector<Leaf> _leaves;
    std::vector<Candidate> _single, _composite, _systems;
};

} // namespace Utils::Search
