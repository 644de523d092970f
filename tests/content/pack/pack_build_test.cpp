/*
 * Builds a pack from a tiny made-up body and checks the files, the tables and the rules for
 * building again. The fixture builds one pack in a fresh temporary folder before each of its
 * tests, which then read it, build again or damage it and run CheckPack. Tests compare the whole
 * temporary folder before and after, so a stray file counts as a failure too. The last tests stand
 * apart from the fixture: they cover the stability of item ids and check the packs in the share
 * folder, if the atlas has been built.
 */
#include "anatomy_data/pack/content_pack.h"
#include "content/check/pack_check.h"
#include "content/pack/consolidate.h"
#include "content/pack/item_ids.h"
#include "content/pack/model_file.h"
#include "content/pipeline/pack_build.h"
#include "content/pipeline/progress.h"
#include "content/preview/pack_preview.h"
#include "content/test_meshes.h"
#include "support/test_support.h"

#include <fmt/format.h>

namespace Content {
namespace {

namespace fs = std::filesystem;
using Database::DatabaseVariant;
using enum SystemType;
using Testing::Ball;
using testing::Contains;
using testing::HasSubstr;

// Each structure stands for a case: a parent without a mesh, children that name no system, a mesh
// shared by two systems, one sex only, and a lens without a location. The order matters, because
// the tests below expect fixed row numbers.
BodyModel SmallBody() {
    BodyModel body;
    body.Add({.name = "Spine", .systems = {Skeletal}, .location = LocationType::LegRight, .type = ItemType::Composite});
    body.Add({.name = "Sacrum", .systems = {Skeletal}, .parent = "Spine", .mesh = Ball({0, 0.9f, 0}, 0.03f)});
    body.Add({.name = "Skull", .systems = {Skeletal}, .location = LocationType::Head, .type = ItemType::DetailPart});
    body.Add({.name = "Vomer", .parent = "Skull", .mesh = Ball({0, 1.0f, 0}, 0.01f)});
    body.Add({.name = "Mandible", .parent = "Skull", .mesh = Ball({0, 0.97f, 0}, 0.01f)});
    body.Add({.name = "Left femur",
              .systems = {Skeletal},
              .location = LocationType::LegLeft,
              .color = Engine::Colors::Red,
              .mesh = Ball({-0.1f, 0.9f, 0}, 0.03f),
              .subparts = {{SubpartType::SP1, "Head", "Caput", {0, 1, 2, 3}}},
              .synonyms = {.sk = "Ľavá stehenná kosť"}});
    body.Add({.name = "Heart",
              .systems = {Veins, Arteries},
              .location = LocationType::Heart,
              .mesh = Ball({0, 1, 0.05f}, 0.02f)});
    body.Add({.name = "Uterus",
              .systems = {Reproductive},
              .sex = Sex::Female,
              .highSchool = false,
              .mesh = Ball({0, 0.9f, 0.05f}, 0.02f)});
    body.Add({.name = "Lens", .systems = {Eye}, .location = LocationType::None, .mesh = Ball({}, 0.05f)});
    body.Animations().push_back(
        {"forearmsupination",
         {"Supination"},
         {"It turns.\nAnd back.", "Otáča sa.", "Otáčí se.", "Es dreht sich.", "Gira."},
         {{.name = "joint", .structures = {"Left femur"}, .keys = {{0}, {1, Engine::Euler(0, 90, 0)}}}}});
    // Comes last, since it works on the finished body, animation included.
    Consolidate(body);
    return body;
}

class PackBuildTest : public testing::Test {
protected:
    PackBuildTest() {
        Engine::ReplaceFile(_folder / "input", std::string_view("1"));
        Build();
    }

    // Returns true if a pack was written and false if the present one was still up to date. With
    // force it builds even when nothing has changed.
    bool Build(std::function<BodyModel()> make = SmallBody, bool force = false) {
        Progress quiet;
        return BuildPack({.inputs = {_folder / "input"}, .makeBody = [&](ItemIds&, Progress&) { return make(); }},
                         _pack, quiet, force);
    }

    // Reads the whole temporary folder, not just the pack, so that leftovers beside the pack show
    // up in a comparison as well.
    std::map<Engine::Path, Engine::Bytes> Contents() const {
        std::map<Engine::Path, Engine::Bytes> files;
        for (const auto& entry : fs::recursive_directory_iterator(_folder.Path()))
            if (entry.is_regular_file()) files[entry.path()] = Engine::ReadBytes(entry.path());
        return files;
    }

    // Has to be declared before _pack, whose initial value is made from it; members are
    // initialised in the order of their declaration.
    Testing::TemporaryFolder _folder;
    const Engine::Path _pack = _folder / "pack";
};

TEST_F(PackBuildTest, SortsTheBodyIntoVariantsThatShareFiles) {
    const CheckReport report = CheckPack(_pack);
    EXPECT_THAT(report.problems, testing::IsEmpty());
    // The six items are Spine, Sacrum, Skull, Vomer, Mandible and Left femur. Vomer and Mandible
    // name no system and count here through their parent, the Skull.
    EXPECT_EQ(report.counts.at(DatabaseVariant::UniversityMale).at(Skeletal).items, 6u);
    EXPECT_EQ(report.counts.at(DatabaseVariant::UniversityMale).at(Skeletal).meshes, 5u);
    // Checks both directions: the uterus must be in the female university variant, and absent from
    // every other, including the female high school one, because its highSchool is false.
    for (const auto& [variant, systems] : report.counts)
        EXPECT_EQ(systems.contains(Reproductive), variant == DatabaseVariant::UniversityFemale);

    const Database::ContentPack pack(_pack);
    // Two variants with the same content resolve to one path, so the model is stored once.
    EXPECT_EQ(pack.File("HighSchoolFemale/Skeletal/Head_Skeletal"), pack.File("UniversityMale/Skeletal/Head_Skeletal"));
    // No bone lies at the heart, yet the skeleton has a file for that location: a single node
    // placed at the centre of the heart's ball.
    const auto anchor = ModelFile::Read(pack.File("UniversityMale/Skeletal/Heart_Skeletal"));
    ASSERT_EQ(anchor.nodes.size(), 1u);
    EXPECT_THAT(anchor.nodes[0].position, Testing::Near(Vec3(0, 1, 0.05f)));
}

TEST_F(PackBuildTest, WritesAStructuresSynonymsBesideItsNameAndNoRowWhereItHasNone) {
    std::map<std::string, Database::TextRow> rows;
    for (auto& row : Database::ContentPack(_pack).ReadTexts(Database::EducationLevel::University))
        rows[row.id] = std::move(row);
    // Must come before the lookups below, as operator[] on a map would add an empty row for a
    // missing key.
    ASSERT_TRUE(rows.contains("leftfemursyn"));
    // The body gives a synonym in Slovak only, so the row's English is filled with the structure's
    // name.
    EXPECT_EQ(rows["leftfemursyn"].eng, "Left femur");
    EXPECT_EQ(rows["leftfemursyn"].sk, "Ľavá stehenná kosť");
    EXPECT_NE(rows["leftfemur"].sk, rows["leftfemursyn"].sk);
    EXPECT_FALSE(rows.contains("sacrumsyn"));
}

TEST_F(PackBuildTest, ShowsTheBodysLeftOnTheViewersRight) {
    const auto image =
        DrawPreview(Database::ContentPack(_pack), {.only = {"femur", "sacrum"}, .views = {{0, 0, 1}}, .height = 64});
    // The red femur is centred at x = -0.1 and the sacrum at 0, together spanning -0.13 to 0.03.
    // One fifth and four fifths of that span lie near the two centres, and the femur must be on
    // the right, so negative x is drawn there. Row 32 is half the height.
    const auto left = image.At(image.width / 5, 32), right = image.At(image.width * 4 / 5, 32);
    EXPECT_GT(right.r, 2 * right.g);
    EXPECT_NEAR(left.r, left.g, 25);
}

TEST_F(PackBuildTest, BuildsAgainOnlyWhenSomethingChangedAndThenTheSameBytes) {
    const auto before = Contents();
    EXPECT_FALSE(Build());
    // A missing output counts as a change even though the input is the same, and the new build
    // must restore it byte for byte.
    fs::remove(_pack / "tables/animations.tsv");
    EXPECT_TRUE(Build());
    EXPECT_TRUE(Contents() == before);
    // The body doesn't depend on this file's text, so only the changed input can cause the build.
    Engine::ReplaceFile(_folder / "input", std::string_view("22"));
    EXPECT_TRUE(Build());
}

TEST_F(PackBuildTest, AFailedOrInterruptedBuildLeavesThePreviousPack) {
    const auto before = Contents();
    const auto failsLate = [] {
        BodyModel body = SmallBody();
        // The animation has a single joint, so a parent of 7 is out of range and makes the build
        // throw.
        body.Animations()[0].joints[0].parent = 7;
        return body;
    };
    // Force is needed here: with the input unchanged, the build would return false and never reach
    // the bad joint.
    EXPECT_THROW(Build(failsLate, true), std::out_of_range);
    EXPECT_TRUE(Contents() == before);

    // The comparison below covers this folder too, so the next build must both ignore what was
    // left in it and clear it away.
    Engine::ReplaceFile(_folder / "pack.partial/left over", std::string_view("from a build that was killed"));
    EXPECT_TRUE(Build(SmallBody, true));
    EXPECT_TRUE(Contents() == before);
}

TEST_F(PackBuildTest, NeverReplacesAFolderThatIsNoPack) {
    // Without its manifest the folder no longer counts as a pack. The build must then refuse to
    // replace it and leave every file in place.
    fs::remove(_pack / "manifest.json");
    const auto before = Contents();
    EXPECT_THROW(Build(), Engine::FileError);
    EXPECT_TRUE(Contents() == before);
}

// Each case changes one spot in a sound pack and expects a message that names the place. Rows are
// counted with the header as row 1, so Vomer, the fourth structure, is in row 5.
TEST_F(PackBuildTest, TheCheckNamesEachFaultWithItsRowOrFile) {
    const struct {
        std::string file, from, to, problem;
    } cases[] = {
        {"tables/UniversityMale.tsv", "\tvomer\t", "\tVo_mer\t",
         "UniversityMale.tsv, row 5: Vo_mer: a StringId may have only"},
        {"tables/UniversityMale.tsv", "\tvomer\t", "\tethmoid\t",
         "Head_Skeletal.glb: ethmoid: its row calls for a mesh"},
        {"tables/UniversityMale.tsv", "DetailPart", "Fake", "row 5: vomer: a Fake cannot hold a Leaf"},
        {"tables/UniversityMale.tsv", "LegLeft\t1", "LegLeft\t2", "row 7: leftfemur: the skeleton stays at level 1"},
        {"tables/UniversityMale.tsv", "Heart\t1\tVeins", "Heart\t2\tVeins",
         "row 9: heart: a system with levels shares no mesh"},
        {"tables/UniversityMicro.tsv", "None", "Head", "UniversityMicro.tsv, row 2: lens: microanatomy"},
        {"tables/subparts.tsv", "SP1", "SP2", "leftfemur: the subpart \"Head\" is painted nowhere"},
        {"tables/TextsHighSchool.tsv", "Deutsch", "", "TextsHighSchool.tsv, row 2: the first row must fill all five"},
        {"tables/TextsUniversity.tsv", "\tsacrum\t", "\tskull\t", "the key \"skull\" is used twice"},
        {"tables/TextsUniversity.tsv", "\tOtáčí se.\tEs dreht sich.", "\t\t",
         "forearmsupinationdesc: the description lacks Czech, German"},
        {"tables/animations.tsv", "forearmsupination", "nod", "forearmsupination must exist"},
        {"manifest.json", "UniversityFemale/Skeletal/Heart_Skeletal", "x",
         "lists no \"UniversityFemale/Skeletal/Heart_Skeletal\""},
        {"models/UniversityMale/Head_Skeletal.glb", "glTF", "", "Head_Skeletal.glb: is not a usable glTF binary"},
    };
    for (const auto& [file, from, to, problem] : cases) {
        const std::string sound = Engine::ReadText(_pack / file);
        // Only the first match is replaced. If the text is not found, replace throws
        // std::out_of_range, so a case that no longer fits the tables can't pass unnoticed.
        Engine::ReplaceFile(_pack / file, std::string(sound).replace(sound.find(from), from.size(), to));
        // One change may cause several problems, so the expected one only has to be among them.
        EXPECT_THAT(CheckPack(_pack).problems, Contains(HasSubstr(problem)));
        // The sound text goes back before the next case, or faults would add up.
        Engine::ReplaceFile(_pack / file, sound);
    }
}

// A structure's id must stay the same when more structures are reserved beside it and when it
// moves to another system. The muscles are looked up under Tissues in one set of ids and under
// Muscular in the other, and must agree.
TEST(ItemIds, SurviveClashesWithALargerBodyAndAChangeOfSystem) {
    const auto numbered = [](const char* word, SystemType system) {
        BodyModel body;
        for (int i = 0; i < 3000; ++i) body.Add({.name = fmt::format("{} {}", word, i), .systems = {system}});
        return body;
    };
    const BodyModel builtin = numbered("muscle", Muscular), moved = numbered("muscle", Tissues),
                    extra = numbered("artery", Arteries);
    ItemIds alone, together;
    alone.Reserve(builtin);
    // The built-in body is reserved first, as it is in the other set, and the additions follow.
    for (const BodyModel* body : {&builtin, &extra, &moved}) together.Reserve(*body);

    constexpr auto variant = DatabaseVariant::UniversityMale;
    std::set<std::int32_t> distinct;
    for (std::size_t i = 0; i < builtin.Structures().size(); ++i) {
        const auto id = together.Of(moved.Structures()[i], Tissues, variant);
        ASSERT_EQ(id, alone.Of(builtin.Structures()[i], Muscular, variant));
        distinct.insert({id, together.Of(extra.Structures()[i], Arteries, variant)});
    }
    // 3000 muscles and 3000 arteries give 6000 ids only if no two structures share one.
    EXPECT_EQ(distinct.size(), 6000u);
}

TEST(BuiltinPack, IsSoundAndKeepsTheIdsThatSavesRelyOn) {
    const Database::ContentPack pack(Engine::Folders::Share() / "packs/builtin");
    EXPECT_THAT(CheckPack(pack.Folder()).problems, testing::IsEmpty());
    // Saves refer to items by number, so this id has to go on meaning the left femur; at throws if
    // it is gone.
    EXPECT_EQ(pack.ReadItems(DatabaseVariant::UniversityMale).GetAllItems().at(109023).StringId, "leftfemur");
}

/// Where ../shared/anatomy is, ./test builds the atlas before the tests run; its names and descriptions are in every
/// language, as the built-in pack's are.
TEST(AtlasPack, IsSoundWhereItHasBeenBuilt) {
    const Engine::Path folder = Engine::Folders::Share() / "packs/atlas";
    // Looks for the manifest, not just the folder, so that a folder without a finished pack skips
    // the test instead of failing it.
    if (!fs::exists(folder / Database::PackManifest::FileName)) GTEST_SKIP() << "the atlas has not been built here";
    EXPECT_THAT(CheckPack(folder).problems, testing::IsEmpty());
}

} // namespace
} // namespace Content
