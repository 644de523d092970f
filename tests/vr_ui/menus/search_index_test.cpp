/*
 * Builds search indexes over small hand-made item maps and compares the ids found, in order, with
 * the expected ones. An item's id is its row in the table, so the expected lists can be read
 * against the rows. The three tests cover the ranking of single names, structures that stand for
 * their parts, and whole systems. A result without an item is a system and is written as -1.
 */
#include "support/test_support.h"
#include "vr_ui/menus/search/search_index.h"

using Database::ItemType;

TEST(SearchIndex, RanksWholeWordsBeforeStartsWhateverTheCaseAndAccentsAndFindsLatinEnglishAndSynonyms) {
    // Each row: name, Latin name, English name, type.
    const std::tuple<const char*, const char*, const char*, ItemType> rows[] = {
        {"Stehenní kost", "Os femoris", "Right femur", ItemType::Leaf},
        {"Čelní kost", "Os frontale", "Frontal bone", ItemType::Leaf},
        {"Kostrč", "Os coccygis", "Coccyx", ItemType::Leaf},
        {"Kostra", "Skeleton", "Skeleton", ItemType::Composite},
        {"Čelní kost", "Os frontale", "Frontal bone", ItemType::Leaf},
        {"Dolní čelist", "Mandibula", "Mandible", ItemType::Leaf},
    };
    Database::ItemMap items;
    for (const auto& [name, latin, english, type] : rows) {
        // Taken before the insertion below makes the map larger, so the first row gets id 0.
        const auto id = std::int32_t(items.size());
        items[id] = {.Id = id, .StringId = name, .LatinName = latin, .ReadableId = english, .ItemType = type};
    }
    // Only the femur has a synonym, with its words in the other order, which is how "kost
    // stehenni" finds it.
    const auto synonymsOf = [](const Database::AnatomyItem& item) {
        return item.Id == 0 ? std::vector<std::string>{"Kost stehenní"} : std::vector<std::string>{};
    };
    const Utils::Search::SearchIndex index(
        Utils::Search::SearchIndex::EntriesOf(items, {&Database::AnatomyItem::StringId, synonymsOf}), "cs");

    // "KOST" is a whole word in rows 1 and 0 and only the start of "Kostrč" in row 2, so that one
    // comes last. Row 3 is a composite without parts and isn't offered, and row 4 repeats row 1
    // and is left out. With a limit of 3 just two ids come back, which fits row 4 using up a place
    // without being listed. "cel" finds "Čelní" and also "čelist", the second word of row 5, and
    // "fém" loses its accent and finds "femoris".
    const std::tuple<const char*, std::size_t, std::vector<int>> cases[] = {
        {"KOST", 15, {1, 0, 2}}, {"cel", 15, {1, 5}}, {"fém", 15, {0}},      {"FEMUR", 15, {0}},
        {"kost", 3, {1, 0}},     {"xyz", 15, {}},     {"mandible", 15, {5}}, {"kost stehenni", 15, {0}},
    };
    for (const auto& [query, most, expected] : cases) {
        std::vector<int> ids;
        for (const auto& result : index.Find(query, most)) ids.push_back(result.item ? result.item->Id : -1);
        EXPECT_EQ(ids, expected) << query;
    }
}

TEST(SearchIndex, OffersTheWholeOrganFirstAndThenThePartsOfALargerStructureThatMatches) {
    // Each row: name, Latin name, type, parent's row. The heart is drawn whole; the bones of the skull are not.
    const std::tuple<const char*, const char*, ItemType, int> rows[] = {
        {"Heart", "Cor", ItemType::DetailPart, -1},
        {"Right ventricle", "Ventriculus dexter", ItemType::Leaf, 0},
        {"Left ventricle", "Ventriculus sinister", ItemType::Leaf, 0},
        {"Valves of heart", "Valvae cordis", ItemType::Composite, 0},
        {"Mitral valve", "Valva mitralis", ItemType::Leaf, 3},
        {"Heart wall", "", ItemType::Leaf, -1},
        {"Sweetheart vein", "", ItemType::Leaf, -1},
        {"Bones of skull", "Ossa cranii", ItemType::Composite, -1},
        {"Frontal bone", "Os frontale", ItemType::Leaf, 7},
        {"Coronary sinus", "Sinus coronarius", ItemType::Composite, -1},
    };
    Database::ItemMap items;
    for (const auto& [name, latin, type, parent] : rows) {
        const auto id = std::int32_t(items.size());
        items[id] = {.Id = id, .StringId = name, .LatinName = latin, .ItemType = type, .ParentId = parent};
    }
    // A second pass, because `Children` holds pointers to the items in the map. Each parent is
    // already there, so `operator[]` finds it and inserts nothing while the map is being walked.
    for (auto& [id, item] : items)
        if (item.ParentId >= 0) items[item.ParentId].Children.push_back(&item);
    const Utils::Search::SearchIndex index(
        Utils::Search::SearchIndex::EntriesOf(items, {&Database::AnatomyItem::StringId}), "en");

    // The whole organ and its parts come before weaker matches; a part is listed once; an empty structure offers
    // nothing.
    const std::tuple<const char*, std::size_t, std::vector<int>> cases[] = {
        {"heart", 15, {0, 2, 4, 1, 5, 6}},
        {"heart", 2, {0, 2}},
        {"cor", 15, {0, 2, 4, 1}},
        {"cranii", 15, {8}},
        {"skull", 15, {8}},
        {"VALV", 15, {4}},
        {"sinus", 15, {}},
    };
    for (const auto& [query, most, expected] : cases) {
        std::vector<int> ids;
        for (const auto& result : index.Find(query, most)) ids.push_back(result.item ? result.item->Id : -1);
        EXPECT_EQ(ids, expected) << query << " " << most;
    }
}

TEST(SearchIndex, OffersASystemNamedAsAWholeAndThenItsStructuresBeforeWeakerMatches) {
    using Database::SystemType;
    // Each row: name, type, system, parent's row. The brain's parts belong to no larger structure.
    const std::tuple<const char*, ItemType, SystemType, int> rows[] = {
        {"Midbrain", ItemType::Leaf, SystemType::Brain, -1},
        {"Pons", ItemType::Leaf, SystemType::Brain, -1},
        {"Cerebellum", ItemType::Leaf, SystemType::Brain, -1},
        {"Brain box", ItemType::Composite, SystemType::Skeletal, -1},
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
    // The index gets the names of systems from this function, as items carry only the enum value.
    const auto systemNameOf = [](SystemType system) {
        return system == SystemType::Brain ? "Brain" : system == SystemType::Skeletal ? "Skeleton" : "";
    };
    const auto systemSynonymsOf = [](SystemType system) {
        return system == SystemType::Brain ? std::vector<std::string>{"Encephalon"} : std::vector<std::string>{};
    };
    const Utils::Search::SearchIndex index(
        Utils::Search::SearchIndex::EntriesOf(
            items,
            {.of = &Database::AnatomyItem::StringId, .systemOf = systemNameOf, .systemSynonymsOf = systemSynonymsOf}),
        "en");

    // The system itself, -1 here, comes first, and then its structures.
    const std::tuple<const char*, std::size_t, std::vector<int>> cases[] = {
        {"brain", 15, {-1, 2, 0, 1, 4}}, {"brain", 2, {-1, 2}}, {"skel", 15, {-1, 5, 4}}, {"pons", 15, {1}},
        {"encephalon", 2, {-1, 2}},
    };
    for (const auto& [query, most, expected] : cases) {
        std::vector<int> ids;
        for (const auto& result : index.Find(query, most)) ids.push_back(result.item ? result.item->Id : -1);
        EXPECT_EQ(ids, expected) << query << " " << most;
    }
    // The result carries the system and its name as `systemNameOf` writes it, not as it was typed.
    const auto brain = index.Find("BRAIN", 1);
    ASSERT_EQ(brain.size(), 1u);
    EXPECT_EQ(brain[0].system, SystemType::Brain);
    EXPECT_EQ(brain[0].name, "Brain");
}
