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

TEST(SearchIndex, OffersThePartsOfALargerStructureThatMatches) {
    // Each row: name, Latin name, type, parent's row.
    const std::tuple<const char*, const char*, ItemType, int> rows[] = {
        {"Heart", "Cor", ItemType::Composite, -1},
        {"Right ventricle", "Ventriculus dexter", ItemType::Leaf, 0},
        {"Left ventricle", "Ventriculus sinister", ItemType::Leaf, 0},
        {"Valves of heart", "Valvae cordis", ItemType::DetailPart, 0},
        {"Mitral valve", "Valva mitralis", ItemType::Leaf, 3},
        {"Heart wall", "", ItemType::Leaf, -1},
        {"Skull", "Cranium", ItemType::DetailPart, -1},
        {"Frontal bone", "Os frontale", ItemType::Leaf, 6},
        {"Coronary sinus", "Sinus coronarius", ItemType::Composite, -1},
    };
    Database::ItemMap items;
    for (const auto& [name, latin, type, parent] : rows) {
        const auto id = std::int32_t(items.size());
        items[id] = {.Id = id, .StringId = name, .LatinName = latin, .ItemType = type, .ParentId = parent};
    }
    for (auto& [id, item] : items)
        if (item.ParentId >= 0) items[item.ParentId].Children.push_back(&item);
    const Utils::Search::SearchIndex index(
        Utils::Search::SearchIndex::EntriesOf(items, &Database::AnatomyItem::StringId), "en");

    // Single structures come first as before; a part is listed once; an empty structure offers nothing.
    const std::tuple<const char*, std::size_t, std::vector<int>> cases[] = {
        {"heart", 15, {5, 2, 4, 1}}, {"cranium", 15, {7}},   {"VALV", 15, {4}},
        {"heart", 3, {5, 2}},        {"cor", 15, {2, 4, 1}}, {"sinus", 15, {}},
    };
    for (const auto& [query, most, expected] : cases) {
        std::vector<int> ids;
        for (const Database::AnatomyItem* item : index.Find(query, most)) ids.push_back(item->Id);
        EXPECT_EQ(ids, expected) << query << " " << most;
    }
}

TEST(SearchIndex, OffersTheStructuresOfASystemThatMatchesAfterThoseOfLargerStructures) {
    using Database::SystemType;
    // Each row: name, type, system, parent's row. The brain's parts belong to no larger structure.
    const std::tuple<const char*, ItemType, SystemType, int> rows[] = {
        {"Midbrain", ItemType::Leaf, SystemType::Brain, -1},
        {"Pons", ItemType::Leaf, SystemType::Brain, -1},
        {"Cerebellum", ItemType::Leaf, SystemType::Brain, -1},
        {"Brain box", ItemType::DetailPart, SystemType::Skeletal, -1},
        {"Frontal bone", ItemType::Leaf, SystemType::Skeletal, 3},
        {"Femur", ItemType::Leaf, SystemType::Skeletal, -1},
    };
    Database::ItemMap items;
    for (const auto& [name, type, system, parent] : rows) {
        const auto id = std::int32_t(items.size());
        items[id] = {.Id = id, .StringId = name, .ItemType = type, .SystemType = system, .ParentId = parent};
    }
    for (auto& [id, item] : items)
        if (item.ParentId >= 0) items[item.ParentId].Children.push_back(&item);
    const auto systemNameOf = [](SystemType system) {
        return system == SystemType::Brain ? "Brain" : system == SystemType::Skeletal ? "Skeleton" : "";
    };
    const Utils::Search::SearchIndex index(
        Utils::Search::SearchIndex::EntriesOf(items, &Database::AnatomyItem::StringId, systemNameOf), "en");

    const std::tuple<const char*, std::size_t, std::vector<int>> cases[] = {
        {"brain", 15, {0, 4, 2, 1}},
        {"brain", 2, {0, 4}},
        {"skel", 15, {5, 4}},
        {"pons", 15, {1}},
    };
    for (const auto& [query, most, expected] : cases) {
        std::vector<int> ids;
        for (const Database::AnatomyItem* item : index.Find(query, most)) ids.push_back(item->Id);
        EXPECT_EQ(ids, expected) << query << " " << most;
    }
}
