#include "vr_ui/menus/search/search_index.h"

#include "engine/text/unicode.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace Utils::Search {
namespace {

using Database::AnatomyItem;
using Database::ItemType;
using Database::SystemType;

void CollectLeaves(const AnatomyItem& item, SearchIndex::Items& leaves) {
    for (const AnatomyItem* child : item.Children) {
        if (child->ItemType == ItemType::Leaf) leaves.push_back(child);
        CollectLeaves(*child, leaves);
    }
}

} // namespace

using namespace Engine;

std::vector<SearchIndex::Entry> SearchIndex::EntriesOf(const Database::ItemMap& items,
                                                       const std::function<std::string(const AnatomyItem&)>& nameOf,
                                                       const std::function<std::string(SystemType)>& systemNameOf) {
    std::vector<Entry> entries;
    std::map<SystemType, Items> systems;
    for (const auto& [id, item] : items) {
        Items leaves;
        if (item.ItemType != ItemType::Leaf) CollectLeaves(item, leaves);
        if (item.ItemType == ItemType::Leaf || !leaves.empty())
            entries.push_back({&item, id, nameOf(item), item.LatinName, std::move(leaves)});
        if (item.ItemType == ItemType::Leaf && systemNameOf) systems[item.SystemType].push_back(&item);
    }
    for (auto& [system, leaves] : systems)
        if (std::string name = systemNameOf(system); !name.empty())
            entries.push_back({nullptr, -1 - std::int32_t(system), std::move(name), {}, std::move(leaves), true});
    return entries;
}

SearchIndex::SearchIndex(std::vector<Entry> entries, const std::string& languageCode) {
    const Unicode::Collator collator(languageCode);
    std::ranges::sort(entries, [&](const Entry& one, const Entry& other) {
        const int order = collator.Compare(one.name, other.name);
        return order != 0 ? order < 0 : one.id < other.id;
    });
    // A leaf's place in `_leaves` is its place by name.
    std::unordered_map<const AnatomyItem*, std::size_t> rank;
    for (const Entry& entry : entries) {
        if (!entry.leaves.empty()) continue;
        rank.emplace(entry.item, _leaves.size());
        _leaves.push_back({entry.item, entry.name});
    }
    for (const Entry& entry : entries) {
        Candidate candidate{Unicode::Fold(entry.name), Unicode::Fold(entry.latinName), {}};
        if (entry.leaves.empty()) {
            candidate.leaves.push_back(rank.at(entry.item));
            _single.push_back(std::move(candidate));
            continue;
        }
        for (const AnatomyItem* leaf : entry.leaves)
            if (const auto found = rank.find(leaf); found != rank.end()) candidate.leaves.push_back(found->second);
        std::ranges::sort(candidate.leaves);
        candidate.leaves.erase(std::ranges::unique(candidate.leaves).begin(), candidate.leaves.end());
        if (!candidate.leaves.empty()) (entry.wholeSystem ? _systems : _composite).push_back(std::move(candidate));
    }
}

SearchIndex::Items SearchIndex::Find(std::string_view text, std::size_t most) const {
    const std::string query = Unicode::Fold(text);
    const auto starts = [&](const std::string& name) { return name.starts_with(query); };
    const auto contains = [&](const std::string& name) { return name.find(query) != std::string::npos; };
    const auto matches = [](const Candidate& candidate, const auto& test) {
        return test(candidate.foldedName) || test(candidate.foldedLatin);
    };
    Items found;
    std::unordered_set<std::string_view> names;
    const auto offer = [&](std::size_t index) {
        if (names.insert(_leaves[index].name).second) found.push_back(_leaves[index].item);
    };

    // A match uses up a place even if its name is listed already, and so may one of the second pass that the first
    // has listed.
    const auto takeSingle = [&](const auto& test) {
        for (const Candidate& candidate : _single) {
            if (most == 0) return;
            if (!matches(candidate, test)) continue;
            --most;
            offer(candidate.leaves.front());
        }
    };
    takeSingle(starts);
    takeSingle(contains);
    // The parts of a larger structure take only the places that they fill.
    for (const std::vector<Candidate>* larger : {&_composite, &_systems})
        for (const bool prefix : {true, false})
            for (const Candidate& candidate : *larger) {
                if (matches(candidate, starts) != prefix || !matches(candidate, contains)) continue;
                for (const std::size_t index : candidate.leaves) {
                    if (most == 0) return found;
                    const std::size_t listed = found.size();
                    offer(index);
                    most -= found.size() - listed;
                }
            }
    return found;
}

} // namespace Utils::Search
