/*
 * Builds an index of names and answers queries from it. `EntriesOf` copies names and leaves out of
 * the item map, the constructor sorts the entries by name and replaces each leaf pointer by its
 * place in `_shown`, and `Find` goes through the candidates one grade of match at a time. As
 * places follow the order of names, sorting the numbers sorts the leaves by name, and a query
 * needs no collation. `Find` changes no member.
 */
#include "vr_ui/menus/search/search_index.h"

#include "engine/text/unicode.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace Utils::Search {
namespace {

using Database::AnatomyItem;
using Database::ItemType;
using Database::SystemType;

// Goes depth first, and below leaves as well. A leaf reached by two paths is added twice, and the
// constructor drops the repeat. The children must form no cycle, or the recursion would not end.
void CollectLeaves(const AnatomyItem& item, SearchIndex::Items& leaves) {
    for (const AnatomyItem* child : item.Children) {
        if (child->ItemType == ItemType::Leaf) leaves.push_back(child);
        CollectLeaves(*child, leaves);
    }
}

} // namespace

using namespace Engine;

std::vector<SearchIndex::Entry> SearchIndex::EntriesOf(const Database::ItemMap& items, const Names& names) {
    std::vector<Entry> entries;
    std::map<SystemType, Items> systems;
    for (const auto& [id, item] : items) {
        Items leaves;
        if (item.ItemType != ItemType::Leaf) CollectLeaves(item, leaves);
        // A group with no leaf at any depth gets no entry, as it would have nothing to offer.
        if (item.ItemType == ItemType::Leaf || !leaves.empty())
            entries.push_back({&item, id, names.of(item), item.LatinName, item.ReadableId,
                               names.synonymsOf ? names.synonymsOf(item) : std::vector<std::string>{},
                               std::move(leaves)});
        if (item.ItemType == ItemType::Leaf && names.systemOf) systems[item.SystemType].push_back(&item);
    }
    // A system has no item, so its id carries its number: system 3 gets -1 - 3 = -4, and the
    // constructor gets it back as -1 - (-4) = 3. A system with an empty name is left out.
    for (auto& [system, leaves] : systems)
        if (std::string name = names.systemOf(system); !name.empty())
            entries.push_back({nullptr,
                               -1 - std::int32_t(system),
                               std::move(name),
                               {},
                               {},
                               names.systemSynonymsOf ? names.systemSynonymsOf(system) : std::vector<std::string>{},
                               std::move(leaves),
                               true});
    return entries;
}

SearchIndex::SearchIndex(std::vector<Entry> entries, const std::string& languageCode) {
    const Unicode::Collator collator(languageCode);
    std::ranges::sort(entries, [&](const Entry& one, const Entry& other) {
        const int order = collator.Compare(one.name, other.name);
        // The sort is not stable, so the id settles the order of equal names and keeps it the same
        // from one build to the next.
        return order != 0 ? order < 0 : one.id < other.id;
    });
    // A single structure, or one that is drawn as the union of its parts, is a result of its own.
    const auto shownWhole = [](const Entry& entry) {
        return entry.item && (entry.item->ItemType == ItemType::Leaf || entry.item->ItemType == ItemType::DetailPart);
    };
    // A structure's place in `_shown` is its place by name.
    std::unordered_map<const AnatomyItem*, std::size_t> rank;
    for (const Entry& entry : entries) {
        if (!shownWhole(entry)) continue;
        // The size before the push is the place that the entry is about to take.
        rank.emplace(entry.item, _shown.size());
        _shown.push_back({entry.item, entry.name});
    }
    for (const Entry& entry : entries) {
        Candidate candidate{
            {Unicode::Fold(entry.name), Unicode::Fold(entry.latinName), Unicode::Fold(entry.englishName)}, {}};
        for (const std::string& synonym : entry.synonyms) candidate.folded.push_back(Unicode::Fold(synonym));
        // Copies the folded names, because a detail part with leaves is used twice: here as
        // itself, and below as a composite that offers its parts.
        if (shownWhole(entry)) _single.push_back({candidate.folded, {rank.at(entry.item)}});
        for (const AnatomyItem* leaf : entry.leaves)
            if (const auto found = rank.find(leaf); found != rank.end()) candidate.leaves.push_back(found->second);
        // Sorted first, since `unique` removes only neighbours that are equal.
        std::ranges::sort(candidate.leaves);
        candidate.leaves.erase(std::ranges::unique(candidate.leaves).begin(), candidate.leaves.end());
        // Entries of single leaves end here, having no leaves of their own.
        if (candidate.leaves.empty()) continue;
        if (entry.wholeSystem) candidate.whole = Result{nullptr, SystemType(-1 - entry.id), entry.name};
        (entry.wholeSystem ? _systems : _composite).push_back(std::move(candidate));
    }
}

SearchIndex::Results SearchIndex::Find(std::string_view text, std::size_t most) const {
    const std::string query = Unicode::Fold(text);
    const auto matchOf = [&](const Candidate& candidate) { return Unicode::BestMatchOf(candidate.folded, query); };
    const auto matchesOf = [&](const std::vector<Candidate>& candidates) {
        std::vector<Unicode::Match> matches;
        for (const Candidate& candidate : candidates) matches.push_back(matchOf(candidate));
        return matches;
    };
    constexpr std::array grades{Unicode::Match::Whole, Unicode::Match::Word, Unicode::Match::Start,
                                Unicode::Match::Within};
    Results found;
    std::unordered_set<std::string_view> names;
    const auto offer = [&](std::size_t index) {
        // A name is listed for the first structure that offers it, and later ones of that name are
        // skipped. The views point into `_shown`, which stays unchanged, and not into `found`,
        // whose strings may move as it grows.
        if (names.insert(_shown[index].name).second) found.push_back({_shown[index].item, {}, _shown[index].name});
    };

    // Each grade of match in turn: first the systems and the structures found as themselves, of which a match uses up
    // a place even if its name is listed already, and then the parts of larger structures and of systems, which take
    // only the places that they fill.
    const std::vector<Unicode::Match> single = matchesOf(_single), composite = matchesOf(_composite),
                                      systems = matchesOf(_systems);
    // The grade outweighs the kind: parts of a group whose name is the whole query come before a
    // structure that merely contains the query. A candidate with none of these four grades is not
    // offered.
    for (const Unicode::Match grade : grades) {
        // A system is the largest whole, as the brain is, whose parts belong to no larger structure.
        for (std::size_t at = 0; at < _systems.size(); ++at) {
            // Tested before every place is taken, as `most` is unsigned and would wrap below 0.
            if (most == 0) return found;
            if (systems[at] != grade) continue;
            --most;
            found.push_back(*_systems[at].whole);
        }
        for (std::size_t at = 0; at < _single.size(); ++at) {
            if (most == 0) return found;
            if (single[at] != grade) continue;
            --most;
            offer(_single[at].leaves.front());
        }
        for (const auto& [larger, matches] : {std::pair(&_composite, &composite), std::pair(&_systems, &systems)})
            for (std::size_t at = 0; at < larger->size(); ++at) {
                if ((*matches)[at] != grade) continue;
                for (const std::size_t index : (*larger)[at].leaves) {
                    if (most == 0) return found;
                    const std::size_t listed = found.size();
                    offer(index);
                    // Takes off 1 if the leaf was added and 0 if its name was listed already, so
                    // repeats cost no place here.
                    most -= found.size() - listed;
                }
            }
    }
    return found;
}

} // namespace Utils::Search
