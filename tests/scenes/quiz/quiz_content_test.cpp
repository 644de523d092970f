/*
 * Checks that the content packs can feed a quiz: enough distinct names in each system, pivots in
 * the middle of the structures, and no structure asked for twice. The first two checks run once
 * for each named pack and are skipped where it has not been built. The last loads two systems that
 * share the heart and looks for repeats in the pool.
 */
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "engine/render/mesh_renderer.h"
#include "support/anatomy_test.h"
#include "tutorials/quiz/quiz_pool.h"

#include <filesystem>
#include <set>

using namespace Engine;
using namespace Database;

namespace {

/// Whether a pack of that name has been built here; the atlas is downloaded only on request.
bool PackIsThere(const std::string& pack) {
    return std::filesystem::exists(ContentPack::DefaultFolder().parent_path() / pack / "manifest.json");
}

/// Each system of each sex and of the microscopic body, shown whole, offers enough structures for a quiz; only a
/// region can offer too few.
class QuizContent : public Testing::AnatomyTest, public testing::WithParamInterface<std::string> {
protected:
    // The base is built before a test can skip itself, so a missing pack is replaced by the
    // builtin one here and each test then skips.
    QuizContent() : AnatomyTest(PackIsThere(GetParam()) ? GetParam() : "builtin") {}
};

TEST_P(QuizContent, EverySystemShownWholeHasTenLeavesWithNamesOfTheirOwn) {
    if (!PackIsThere(GetParam())) GTEST_SKIP() << "no " << GetParam() << " pack";
    LoadAnatomy();
    bool someRegionHasTooFew = false;
    for (const DatabaseType type : {DatabaseType::Male, DatabaseType::Female, DatabaseType::Microanatomy}) {
        std::map<SystemType, std::set<std::string>> names;
        std::map<std::pair<SystemType, LocationType>, int> inRegion;
        for (const auto& [id, item] : Anatomy().GetItemsForDatabaseType(type)) {
            if (item.ItemType != ItemType::Leaf) continue;
            names[item.SystemType].insert(item.ReadableId);
            // Counts leaves, not names, and makes an entry only where there is a leaf, so the
            // regions judged below as too small hold 1 to 9.
            ++inRegion[{item.SystemType, item.LocationType}];
        }
        for (const auto& [system, distinct] : names)
            EXPECT_GE(distinct.size(), 10u) << ToString(type) << " " << ToString(system);
        someRegionHasTooFew |= std::ranges::any_of(inRegion, [](const auto& entry) { return entry.second <= 9; });
    }
    EXPECT_TRUE(someRegionHasTooFew);
}

TEST_P(QuizContent, TheMarkSitsOnEachStructureOfTheSkeleton) {
    if (!PackIsThere(GetParam())) GTEST_SKIP() << "no " << GetParam() << " pack";
    LoadAnatomy();
    const std::vector<std::int32_t> pool = Testing::QuizPool(Anatomy());
    // Also keeps the loop below from passing on an empty pool.
    EXPECT_GT(pool.size(), 9u);
    for (const std::int32_t id : pool) {
        const auto view = Anatomy().GetItemView(Anatomy().GetItemData(id));
        const Bounds bounds = view->MeshRenderer().WorldBounds();
        // The allowance grows with the structure: a box with a diagonal of 0.5 may have its pivot
        // up to 0.007 from the middle.
        EXPECT_LT(glm::distance(view->Transform().Position(), bounds.Center()),
                  0.002f + glm::length(bounds.Size()) / 100)
            << view->Name() << " has its pivot away from its middle";
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, QuizContent, testing::Values("builtin", "atlas"));

/// The heart is of the arteries and of the veins alike.
class QuizPool : public Testing::AnatomyTest {};

TEST_F(QuizPool, AStructureOfTwoShownSystemsIsAskedForOnlyOnce) {
    LoadAnatomy(VR::Models::AnatomyModel{
        .ActiveSystems = {{.SystemType = SystemType::Arteries}, {.SystemType = SystemType::Veins}},
        .DatabaseType = DatabaseType::Male});
    const std::vector<std::int32_t> pool = Testing::QuizPool(Anatomy());
    // A multiset keeps repeated names, which a set would hide, so the ventricle's count can show a
    // second entry.
    std::multiset<std::string> names;
    for (const std::int32_t id : pool) names.insert(Anatomy().GetItemView(Anatomy().GetItemData(id))->Name());
    EXPECT_EQ(std::set<std::int32_t>(pool.begin(), pool.end()).size(), pool.size());
    EXPECT_EQ(names.count(Structure("Left ventricle").Name()), 1u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

} // namespace
