#include "mobile_ui/search/search_candidates.h"
#include "support/test_support.h"

namespace Mobile {
namespace {

using Database::ItemType;
using testing::ElementsAre;

/// The names by which a table of items is found, in English.
class SearchCandidatesTest : public testing::Test {
protected:
    void Add(std::string name, std::string latin = {}, ItemType type = ItemType::Leaf, std::string english = {}) {
        const auto id = std::int32_t(items.size() + 1);
        Database::AnatomyItem& item = items[id];
        item.ItemType = type;
        item.StringId = "item" + std::to_string(id);
        item.LatinName = std::move(latin);
        item.ReadableId = std::move(english);
        names[item.StringId] = std::move(name);
    }
    std::vector<std::string> Find(std::string_view query) {
        const SearchCandidates candidates(
            items, [this](const Database::AnatomyItem& item) { return names[item.StringId]; }, "en");
        std::vector<std::string> found;
        for (const auto* candidate : candidates.Find(query))
            found.push_back(candidate->name.empty() ? candidate->item->LatinName : candidate->name);
        return found;
    }
    Database::ItemMap items;
    std::map<std::string, std::string> names;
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
    EXPECT_THAT(Find("fem"), ElementsAre("Femoralis nervus", "Fémoral ring", "Femur", "Arteria femoralis",
                                         "Head of femur", "Thigh"));
    EXPECT_THAT(Find("FÉMUR"), ElementsAre("Femur", "Head of femur"));
    EXPECT_THAT(Find("xyz"), ElementsAre());
}

TEST_F(SearchCandidatesTest, GivesAtMostTwentyFiveTheBestFirst) {
    for (int i = 0; i < 30; ++i) Add(fmt::format("Venae {:02}", i));
    for (int i = 0; i < 30; ++i) Add(fmt::format("Small vena {:02}", i));
    Add("Vena");
    const auto found = Find("vena");
    ASSERT_EQ(found.size(), 25u);
    EXPECT_EQ(found[0], "Vena");
    EXPECT_EQ(found[1], "Small vena 00");
    EXPECT_EQ(found[24], "Small vena 23");
}

TEST_F(SearchCandidatesTest, FindsTheEnglishNameInEveryLanguage) {
    Add("Pravá stehnová kosť", "Os femoris dextrum", ItemType::Leaf, "Right femur");
    Add("Stehnový sval");
    EXPECT_THAT(Find("femur"), ElementsAre("Pravá stehnová kosť"));
}

TEST(BoldMatch, CountsCharactersAndLeavesTheStartPlain) {
    EXPECT_EQ(BoldMatch("Femur", "fem"), "Femur");
    EXPECT_EQ(BoldMatch("Arteria femoralis", "fem"), "Arteria <b>fem</b>oralis");
    EXPECT_EQ(BoldMatch("Žíla femorálna", "FEMORA"), "Žíla <b>femorá</b>lna");
    EXPECT_EQ(BoldMatch("Thigh", "fem"), "Thigh");
}

} // namespace
} // namespace Mobile
