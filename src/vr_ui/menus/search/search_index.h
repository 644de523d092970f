#pragma once

#include "anatomy_data/database/anatomy_database.h"

#include <functional>

namespace Utils::Search {

/// The single structures of one database under their names in one language, sorted and folded once, so that a query is
/// only a pass over short strings. The items must outlive it.
class SearchIndex {
public:
    using Items = std::vector<const Database::AnatomyItem*>;

    SearchIndex(const Database::ItemMap& items, const std::function<std::string(const Database::AnatomyItem&)>& nameOf,
                const std::string& languageCode);

    /// Those whose name or Latin name starts with `text`, and then those where it contains it, each by name. Case and
    /// accents do not count, and a name is listed once.
    Items Find(std::string_view text, std::size_t most) const;

private:
    struct Candidate {
        const Database::AnatomyItem* item;
        std::string name, foldedName, foldedLatin;
    };
    std::vector<Candidate> _candidates;
};

} // namespace Utils::Search
