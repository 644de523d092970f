/*
 * Fills a small table of anatomy items, searches it and compares the names found, in order. Add
 * puts an item and its name under the same string id, and Find wraps the table in a new
 * SearchCandidates for each query, so whatever a test has added by then takes part. BoldMatch,
 * which marks the matched part of a name, is tested without the table.
 */
#include "mobile_ui/search/search_candidates.h"
#include "support/test_support.h"

namespace Mobile {
namespace {

using Database::ItemType;
using testing::ElementsAre;

/// The names by which a table of items is found, in English.
class SearchCandidatesTest : public testing::Test {
protected:
    void Add(std::string name, std::string latin = {}, ItemType type = ItemType::Leaf, std::string english = {},
             Database::SystemType system = Database::SystemType::Skeletal) {
        // Ids count up from 1 in the order of the calls, so the first item is "item1", the key by
        // which a test gives it synonyms.
        const auto id = std::int32_t(items.size() + 1);
        Database::AnatomyItem& item = items[id];
        item.ItemType = type;
        item.SystemType = system;
        item.StringId = "item" + std::to_string(id);
        item.LatinName = std::move(latin);
        item.ReadableId = std::move(english);
        names[item.StringId] = std::move(name);
    }
    std::vector<std::string> Find(std::string_view query) {
        const SearchCandidates candidates(
            items,
            {.of = [this](const Database::AnatomyItem& item) { return names[item.StringId]; },
             .synonymsOf = [this](const Database::AnatomyItem& item) { return synonyms[item.StringId]; },
             .systemOf =
                 [](Database::SystemType system) { return system == Database::SystemType::Brain ? "Brain" : ""; },
             .systemSynonymsOf =
                 [](Database::SystemType system) {
                     return system == Database::SystemType::Brain ? std::vector<std::string>{"Cerebro"}
                                                                  : std::vector<std::string>{};
                 }},
            "en");
        std::vector<std::string> found;
        // A candidate without a name is read through its item's Latin name.
        for (const auto* candidate : candidates.Find(query))
            found.push_back(candidate->name.empty() ? candidate->item->LatinName : candidate->name);
        return found;
    }
    Database::ItemMap items;
    std::map<std::string, std::string> names;
    std::map<std::string, std::vector<std::string>> synonyms;
};

TEST_F(SearchCandidatesTest, WholeNamesAndWordsComeBeforeStartsAndPlacesWithinAndEachNameComesOnce) {
    Add("Arteria femoralis");
    Add("Femur", "Os femoris");
    Add("Femur"); // Another item of the same name.
    Add("Thigh", "Regio femoris");
    Add("Head of femur", {}, ItemType::DetailPart);
    Add("Bones of femur", {}, ItemType::Composite); // Not drawn itself.
    Add("", "Femoralis nervus");
    Add("", "Femoralis vena"); // Found by its Latin name alone, as is the one before: one row.
    Add("Fémoral ring");
    // The first three names start with the query and lead. The others hold it at the start of a
    // later word, Thigh through its Latin "Regio femoris". The second Femur adds no row, and the
    // composite is left out.
    EXPECT_THAT(Find("fem"), ElementsAre("Femoralis nervus", "Fémoral ring", "Femur", "Arteria femoralis",
                                         "Head of femur", "Thigh"));
    EXPECT_THAT(Find("FÉMUR"), ElementsAre("Femur", "Head of femur"));
    EXPECT_THAT(Find("xyz"), ElementsAre());
}

TEST_F(SearchCandidatesTest, GivesAtMostTwentyFiveTheBestFirst) {
    for (int i = 0; i < 30; ++i) Add(fmt::format("Venae {:02}", i));
    for (int i = 0; i < 30; ++i) Add(fmt::format("Small vena {:02}", i));
    Add("Vena");
    // "Vena" is the whole name and takes place 0. In "Small vena 00" the query is a whole word,
    // which ranks above "Venae 00", where it is only a start. Small vena 00 to 23 thus fill places
    // 1 to 24 and no Venae is left in.
    const auto found = Find("vena");
    ASSERT_EQ(found.size(), 25u);
    EXPECT_EQ(found[0], "Vena");
    EXPECT_EQ(found[1], "Small vena 00");
    EXPECT_EQ(found[24], "Small vena 23");
}

TEST_F(SearchCandidatesTest, FindsTheEnglishNameAndTheSynonymsInEveryLanguage) {
    Add("Pravá stehnová kosť", "Os femoris dextrum", ItemType::Leaf, "Right femur");
    synonyms["item1"] = {"Pravá stehenná kosť"};
    Add("Stehnový sval");
    Add("Stehenné väzy");
    EXPECT_THAT(Find("femur"), ElementsAre("Pravá stehnová kosť"));
    // A synonym matched as a whole word ranks with the names.
    EXPECT_THAT(Find("stehenná kosť"), ElementsAre("Pravá stehnová kosť"));
    // The first item matches only in the second word of its synonym, so it comes after a name that
    // starts with the query, although it was added earlier.
    EXPECT_THAT(Find("stehenn"), ElementsAre("Stehenné väzy", "Pravá stehnová kosť"));
}

TEST_F(SearchCandidatesTest, OffersASystemNamedAsAWholeBeforeItsStructures) {
    Add("Cerebellum", {}, ItemType::Leaf, {}, Database::SystemType::Brain);
    Add("Brainstem", {}, ItemType::Leaf, {}, Database::SystemType::Brain);
    Add("Brain box");
    Add("Skull");
    // The system is found by its synonyms too.
    EXPECT_THAT(Find("brain"), ElementsAre("Brain", "Brain box", "Brainstem"));
    EXPECT_THAT(Find("cerebro"), ElementsAre("Brain"));
}

TEST(BoldMatch, CountsCharactersAndLeavesTheStartPlain) {
    EXPECT_EQ(BoldMatch("Femur", "fem"), "Femur");
    EXPECT_EQ(BoldMatch("Arteria femoralis", "fem"), "Arteria <b>fem</b>oralis");
    // "Ž", "í" and "á" take two bytes each in UTF-8, so the match is measured in characters: six
    // typed letters mark the six of "femorá", whatever their case and accents.
    EXPECT_EQ(BoldMatch("Žíla femorálna", "FEMORA"), "Žíla <b>femorá</b>lna");
    EXPECT_EQ(BoldMatch("Thigh", "fem"), "Thigh");
}

} // namespace
} // namespace Mobile
