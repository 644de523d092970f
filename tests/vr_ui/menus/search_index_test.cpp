#include "support/test_support.h"
#include "vr_ui/menus/search/search_index.h"

using Database::ItemType;

TEST(SearchIndex, FindsPrefixesFirstWhateverTheCaseAndAccents) {
    const std::tuple<const char*, const char*, ItemType> rows[] = {
        {"Stehenní kost", "Femur", ItemType::Leaf},    {"Čelní kost", "Os frontale", ItemType::Leaf},
        {"Kostrč", "Os coccygis", ItemType::Leaf},     {"Kostra", "Skeleton", ItemType::Composite},
        {"Čelní kost", "Os frontale", ItemType::Leaf}, {"Dolní čelist", "Mandibula", ItemType::Leaf},
    };
    Database::ItemMap items;
    for (const auto& [name, latin, type] : rows) {
        const auto id = std::int32_t(items.size());
        items[id] = {.Id = id, .StringId = name, .LatinName = latin, .ItemType = type};
    }
    const Utils::Search::SearchIndex index(
        Utils::Search::SearchIndex::EntriesOf(items, &Database::AnatomyItem::StringId), "cs");

    const std::tuple<const char*, std::size_t, std::vector<int>> cases[] = {
        {"KOST", 15, {2, 1, 0}}, {"cel", 15, {1, 5}}, {"fém", 15, {0}}, {"kost", 2, {2, 1}}, {"xyz", 15, {}},
    };
    for (const auto& [query, most, expected] : cases) {
        std::vector<int> ids;
        for (const Database::AnatomyItem* item : index.Find(query, most)) ids.push_back(item->Id);
        EXPECT_EQ(ids, expected) << query;
    }
}
