/*
 * Builds a small database from authored rows and checks how ids are read, how rows become groups,
 * trees and subparts, and how tables are saved. Body supplies the rows; the tests compare ids, so
 * the order of results counts as much as their content. Ids and group names carry the database
 * variant, which is why some lookups need no database at all.
 */
#include "anatomy_data/database/anatomy_database.h"
#include "anatomy_data/database/anatomy_database_helpers.h"
#include "anatomy_data/database/serializable_anatomy_database_factory.h"
#include "anatomy_data/database/serializable_animation_database.h"
#include "support/test_support.h"

namespace Database {
namespace {

using namespace AnatomyDatabaseHelpers;
using enum SystemType;
using testing::ElementsAre;
using Row = SerializableAnatomyDatabase::SerializableAnatomyItem;

// The defaults make a row of level 1 without a parent, since a ParentId of -1 links to nothing.
Row Item(int id, std::string stringId, SystemType system, LocationType location, int level = 1, int parent = -1) {
    return {.Id = id,
            .StringId = stringId,
            .ReadableId = "The " + stringId,
            .ItemType = ItemType::Leaf,
            .LocationType = location,
            .StructureLevel = level,
            .SystemType = system,
            .ParentId = parent};
}

std::vector<int> Ids(const ItemList& items) {
    std::vector<int> ids;
    for (const auto* item : items) ids.push_back(item->Id);
    return ids;
}

/// Ids, systems and locations are out of order on purpose, and a child comes before its parent.
AnatomyDatabase Body(EducationLevel level = EducationLevel::University) {
    // The two tendon rows share a StringId across two systems, which makes them one mesh in a
    // group of both. The items 100003, 100005 and 100001 form a chain of child, parent and root.
    const std::vector male{Item(100009, "tendon", Muscular, LocationType::Torso, 3),
                           Item(100003, "a1", Skeletal, LocationType::Torso, 1, 100005),
                           Item(100008, "tendon", Skeletal, LocationType::Torso),
                           Item(100005, "a", Skeletal, LocationType::Head, 1, 100001),
                           Item(100004, "b", Skeletal, LocationType::Head, 1, 100001),
                           Item(100001, "root", Skeletal, LocationType::Torso),
                           Item(100002, "biceps", Muscular, LocationType::HandLeft, 2)};
    std::vector<SerializableAnatomyDatabase> tables;
    tables.emplace_back(DatabaseVariant::UniversityMale, male);
    tables.emplace_back(DatabaseVariant::UniversityFemale,
                        std::vector{Item(200001, "ovary", Reproductive, LocationType::Torso)});
    // Only item 100005 gets a subpart, so its sibling 100004 can serve as the counterexample.
    const SerializableSubpartDatabase subparts(
        {{.Id = 1, .ColorId = 4, .AnatomyItemId = 100005, .SubpartType = SubpartType::SP1}});
    // Female is listed before Male although the male table comes first, so a test can tell which
    // of the two orders a result follows.
    return {{level, {DatabaseType::Female, DatabaseType::Male}},
            std::make_shared<SerializableAnatomyDatabaseFactory>(tables, subparts)};
}

TEST(AnatomyIds, NameTheirVariant) {
    using V = DatabaseVariant;
    // The hundred thousands of an id give the variant: 100000 to 199999 is the first, and 699999
    // still belongs to the sixth. Ids below 100000, negative ones included, belong to none.
    for (const auto& [id, variant] : {std::pair{100000, V::UniversityMale},
                                      {199999, V::UniversityMale},
                                      {200000, V::UniversityFemale},
                                      {699999, V::HighSchoolMicro},
                                      {99999, V::None},
                                      {-5, V::None}})
        EXPECT_EQ(GetDatabaseVariantFromItemId(id), variant) << id;
    // The part before the slash is either the exact name of a variant, with its case, or its
    // number counted from zero. So 2 is the third variant, whose ids would start at 300000.
    for (const auto& [id, variant] : {std::pair{"HighSchoolFemale/Skeletal", V::HighSchoolFemale},
                                      {"highschoolfemale/Skeletal", V::None},
                                      {"Skeletal", V::None},
                                      {"2/Eye", V::UniversityMicro},
                                      {"", V::None}})
        EXPECT_EQ(GetDatabaseVariantFromSystemGroupId(id), variant) << id;
    EXPECT_EQ(GetStartingItemIdForDatabaseVariant(GetDatabaseVariant(EducationLevel::HighSchool, DatabaseType::Male)),
              400000);
    // 700000 is just past the last variant. Asking for its database type throws, where the variant
    // lookup above answers None for ids that are too low.
    EXPECT_THROW(GetDatabaseType(AnatomyItem{.Id = 700000}), std::out_of_range);
}

TEST(AnatomyIds, SpellOutTheEnumerators) {
    // The number 3 is a known variant and is written by name; the system names follow without
    // separators, in the order of the list.
    EXPECT_EQ(GenerateSystemGroupId(AnatomySystemTypes, 3),
              "HighSchoolMale/SkeletalMuscularNervousArteriesVeinsRespiratoryDigestive"
              "ReproductiveLymphaticIntegumentaryEndocrineBrainTissuesSensoric");
    // No variant has the number 9, so the number itself is written.
    EXPECT_EQ(GenerateSystemGroupId(MicroanatomySystemTypes, 9),
              "9/EyeEarSkinDetailToothBloodVesselsBoneCrossSectionLymphNodePherinealNerveSkeletalMuscle");
    const std::string part = GetSpawnableIdForLocation("UniversityMale/SkeletalMuscular", LocationType::LegLeft);
    // The systems are repeated after the location, so the last section can be cut off to get the
    // group id back. An id without a slash has no such section and throws.
    EXPECT_EQ(part, "UniversityMale/SkeletalMuscular/LegLeft_SkeletalMuscular");
    EXPECT_EQ(GetSystemGroupIdFromSpawnableId(part), "UniversityMale/SkeletalMuscular");
    EXPECT_THROW(GetSystemGroupIdFromSpawnableId("Skeletal"), std::invalid_argument);
    // In a microanatomy group the location of the items is not used: the group lists Head, but its
    // one part is named with None.
    EXPECT_THAT(
        GetSpawnableIds({.Id = "UniversityMicro/Eye", .SystemTypes = {Eye}, .LocationTypes = {LocationType::Head}}),
        ElementsAre("UniversityMicro/Eye/None_Eye"));
}

TEST(AnatomyDatabase, GroupsSharedMeshesAndKeepsTheTablesOrder) {
    const auto body = Body();
    const SystemGroup& shared = body.GetSystemGroup("UniversityMale/SkeletalMuscular");
    const SystemGroup& bones = body.GetSystemGroup("UniversityMale/Skeletal");
    // The group's list of systems follows the rows, where the muscular tendon comes first, while
    // its id names Skeletal first.
    EXPECT_THAT(shared.SystemTypes, ElementsAre(Muscular, Skeletal));
    EXPECT_THAT(Ids(shared.AnatomyItems), ElementsAre(100009, 100008));
    EXPECT_THAT(bones.LocationTypes, ElementsAre(LocationType::Torso, LocationType::Head));
    // The first skeletal row, 100003, belongs to the bones, yet the shared group leads, because
    // its own first row, 100009, stands earlier in the table.
    EXPECT_THAT(body.GetSystemData(Skeletal, DatabaseType::Male)->SystemGroups, ElementsAre(&shared, &bones));
    EXPECT_THAT(body.GetAvailableSystems(DatabaseType::Male), testing::ElementsAreArray(shared.AnatomySystems));
    // The female item comes first, as in Body's list of types, and the male ones keep the order of
    // their rows.
    EXPECT_THAT(Ids(body.GetAllAnatomyItems()),
                ElementsAre(200001, 100009, 100003, 100008, 100005, 100004, 100001, 100002));
    // The highest level among the muscular rows is 3, from 100009. The skeletal rows all have
    // level 1, so there is nothing to step through.
    EXPECT_EQ(shared.AnatomySystems[0]->MaxStructureLevel, 3);
    EXPECT_FALSE(IsLevelable(*shared.AnatomySystems[1]));
}

TEST(AnatomyDatabase, LinksTheTreeAndTheSubparts) {
    const auto body = Body();
    // The row of 100003 comes before that of its parent, so links cannot depend on the parent
    // having been read already.
    EXPECT_EQ(body.GetItemData(100003).Parent, &body.GetItemData(100005));
    EXPECT_EQ(body.GetItemData(100001).Parent, nullptr);
    // Descendants of any depth are listed without the root itself: 100003 is a grandchild through
    // 100005.
    EXPECT_THAT(Ids(GetAllChildren(body.GetItemData(100001))), ElementsAre(100004, 100005, 100003));
    EXPECT_TRUE(body.HasSubparts(100005));
    EXPECT_FALSE(body.HasSubparts(100004));
}

TEST(AnatomyDatabase, TellsWhatIsAbsentFromWhatIsWrong) {
    const auto body = Body();
    // Questions about availability answer false, and a database that is not loaded is null, but
    // asking for the content of something absent throws.
    EXPECT_FALSE(body.IsSystemAvailable(Nervous, DatabaseType::Male));
    EXPECT_TRUE(body.IsSystemAvailableForLocation(Muscular, DatabaseType::Male, LocationType::HandLeft));
    // The skeletal rows lie in the torso and the head only, so the system exists but not at this
    // location.
    EXPECT_FALSE(body.IsSystemAvailableForLocation(Skeletal, DatabaseType::Male, LocationType::HandLeft));
    EXPECT_EQ(body.GetAnatomyDatabase(DatabaseType::Microanatomy), nullptr);
    EXPECT_THROW(body.GetAvailableSystems(DatabaseType::Microanatomy), std::out_of_range);
    EXPECT_THROW(body.GetItemData(100777), std::out_of_range);
    EXPECT_THROW(body.GetSystemGroup("UniversityMale/Brain"), std::out_of_range);

    const auto school = Body(EducationLevel::HighSchool);
    EXPECT_EQ(school.GetAnatomyDatabase(DatabaseType::Female), nullptr);
    // The tables hold university variants only, so no female database exists for a high school. An
    // item is still found, since its id alone tells which variant to look in.
    EXPECT_EQ(school.GetItemData(200001).StringId, "ovary");
}

TEST(AuthoredTables, SaveInOrderOfId) {
    SerializableAnatomyDatabase table(DatabaseVariant::UniversityMale);
    // The temporary database lives until the end of this statement, so the item pointers in the
    // list stay valid while they are saved.
    table.SaveItems(Body().GetItemsForDatabaseType(DatabaseType::Male));
    EXPECT_TRUE(std::ranges::is_sorted(table.Rows(), {}, &Row::Id));
    // The lowest id is 100001, the root, which was sixth among the rows. A saved row is named
    // after its readable id.
    EXPECT_EQ(table.Rows().at(0).name, "The root");

    SerializableAnimationDatabase animations;
    // Given as 9 and then 7, the animations must come back with 7 in front.
    animations.SaveItems({{9, {9, "knee"}}, {7, {7, "heart_beat"}}});
    EXPECT_EQ(animations.GetAllItems().front().second.StringId, "heart_beat");
}

} // namespace
} // namespace Database
