#include "vr_ui/menus/search/search_index.h"

#include "engine/text/unicode.h"

#include <algorithm>
#include <unordered_set>

namespace Utils::Search {

using namespace Engine;

std::vector<SearchIndex::Entry>
SearchIndex::EntriesOf(const Database::ItemMap& items,
                       const std::function<std::string(const Database::AnatomyItem&)>& nameOf) {
    std::vector<Entry> entries;
    for (const auto& [id, item] : items)
        if (item.ItemType == Database::ItemType::Leaf) entries.push_back({&item, id, nameOf(item), item.LatinName});
    return entries;
}

SearchIndex::SearchIndex(std::vector<Entry> entries, const std::string& languageCode) {
    const Unicode::Collator collator(languageCode);
    std::ranges::sort(entries, [&](const Entry& one, const Entry& other) {
        const int order = collator.Compare(one.name, other.name);
        return order != 0 ? order < 0 : one.id < other.id;
    });
    for (const Entry& entry : entries)
        _candidates.push_back({entry.item, entry.name, Unicode::Fold(entry.name), Unicode::Fold(entry.latinName)});
}

SearchIndex::Items SearchIndex::Find(std::string_view text, std::size_t most) const {
    const std::string query = Unicode::Fold(text);
    Items found;
    std::unordered_set<std::string_view> names;
    // A match uses up a place even if its name is listed already.
    const auto take = [&](auto matches) {
        for (const Candidate& candidate : _candidates) {
            if (most == 0) return;
            if (!matches(candidate.foldedName) && !matches(candidate.foldedLatin)) continue;
            --most;
            if (names.insert(candidate.name).second) found.push_back(candidate.item);
        }
    };
    take([&](const std::string& name) { return name.starts_with(query); });
    take([&](const std::string& name) { return name.find(query) != std::string::npos; });
    return found;
}

} // namespace Utils::Search
