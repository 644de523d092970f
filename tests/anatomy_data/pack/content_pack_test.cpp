/*
 * Writes small content packs into a temporary folder and checks what ContentPack makes of them,
 * sound or faulty. Open puts a manifest and two tables on disk and constructs the pack from that
 * folder, with item lines that mostly come from Row. Faults surface at two stages: a bad manifest
 * throws FileError during construction, a bad table throws TableError when the databases are read.
 */
#include "anatomy_data/pack/content_pack.h"
#include "support/test_support.h"

namespace Database {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class ContentPackTest : public testing::Test {
protected:
    // Each call overwrites the same three files, so a test can open one pack after another. The
    // model file is named in the manifest but not written, so opening a pack must not depend on
    // its being there.
    ContentPack Open(const std::string& itemRows, const std::string& subpartRows = "",
                     const std::string& modelFile = "head.glb") {
        const PackManifest manifest{.files = {{PackKeys::Items(DatabaseVariant::UniversityMale), "male.tsv"},
                                              {PackKeys::Subparts, "subparts.tsv"},
                                              {"UniversityMale/Skeletal/Head_Skeletal", modelFile}}};
        Engine::ReplaceFile(_folder / "manifest.json", manifest.ToJson());
        // As a spreadsheet would save it.
        Engine::ReplaceFile(_folder / "male.tsv",
                            "\xEF\xBB\xBFId\tParentId\tStringId\tReadableId\tLatinName\tItemType\tLocationType\t"
                            "StructureLevel\tSystemType\tTransparency\r\n" +
                                itemRows + "\r\n");
        Engine::ReplaceFile(_folder / "subparts.tsv",
                            "Id\tColorId\tAnatomyItemId\tSubpartType\tEnglishName\tLatinName\n" + subpartRows);
        return ContentPack(_folder.Path());
    }

    // The row brings its own line end and Open adds one more, so the table then closes with a
    // blank line that the reader has to accept. Messages count the header as row 1, which makes
    // the first item row 2.
    static std::string Row(int id, int parent, const std::string& system = "Skeletal") {
        return std::to_string(id) + '\t' + std::to_string(parent) + "\tvomer\tVomer\t\tLeaf\tHead\t1\t" + system +
               "\t0.25\r\n";
    }

    Testing::TemporaryFolder _folder;
};

TEST_F(ContentPackTest, FindsColumnsByNameAndFilesByKeyAlone) {
    const auto pack = Open(Row(100001, -1));
    const auto factory = pack.ReadDatabases();
    const auto* male = factory->GetAnatomyDatabase(DatabaseVariant::UniversityMale);
    EXPECT_EQ(male->GetAnatomyItems().at(100001).Transparency, 0.25f);
    EXPECT_EQ(factory->GetAnatomyDatabase(DatabaseVariant::UniversityMale), male);
    EXPECT_EQ(factory->GetAnatomyDatabase(DatabaseVariant::UniversityFemale), nullptr);

    ASSERT_THAT(pack.SpawnableIds(), testing::ElementsAre("UniversityMale/Skeletal/Head_Skeletal"));
    EXPECT_EQ(pack.Find(pack.SpawnableIds()[0]), _folder / "head.glb");
    // Lookup goes by manifest key, so a file name finds nothing although the manifest lists that
    // file.
    EXPECT_EQ(pack.Find("male.tsv"), std::nullopt);
}

TEST_F(ContentPackTest, RefusesAFaultyTableWithItsFileAndRow) {
    const std::string first = Row(100001, -1);
    // In the third case 100001 leads to 100002, then 100003, then 100002 again. Row 3 is named
    // rather than row 2, because 100001 only leads into the loop while 100002 is part of it.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {first + Row(100001, -1), "", "male.tsv, row 3: duplicate id 100001"},
        {first + Row(100002, 100001) + Row(100003, 100009), "", "male.tsv, row 4: missing parent 100009"},
        {Row(100001, 100002) + Row(100002, 100003) + Row(100003, 100002), "",
         "male.tsv, row 3: the item is its own ancestor"},
        {first + Row(100002, -1, "Bones"), "", "male.tsv, row 3: \"Bones\" is not a valid SystemType"},
        {first + "100002\t-1\tshort", "", "male.tsv, row 3"},
        {first, "1\t256\t100001\tSP0\tAla\t\n", "subparts.tsv, row 2: \"256\" is not a valid ColorId"},
        // What the level keys and the scene could not show, in the words of the pack checker.
        {first + "100002\t-1\tbrain\tBrain\t\tLeaf\tHead\t2147483647\tNervous\t0\r\n", "",
         "male.tsv, row 3: brain: levels run from 1 to 20"},
        {"", "", "male.tsv: it has no skeleton"},
        {first, "1\t2\t100001\tSP0\tAla\t\n2\t2\t100001\tSP0\tCrest\t\n", "subparts.tsv, row 3: duplicate colour id 2"},
    };
    for (const auto& [items, subparts, message] : cases) {
        const auto pack = Open(items, subparts);
        // All the reading happens inside the lambda, so the error counts whichever call raises it;
        // one thrown by Open would miss the matcher.
        const auto read = [&pack] {
            const auto factory = pack.ReadDatabases();
            factory->GetAnatomyDatabase(DatabaseVariant::UniversityMale);
            factory->GetSubpartDatabase().GetSubparts();
        };
        EXPECT_THAT(read, ThrowsMessage<TableError>(HasSubstr(message)));
    }
}

TEST_F(ContentPackTest, RefusesAManifestThatIsBrokenOrPointsOutside) {
    // The second path goes down one folder and up two, so a check of how the path begins would not
    // catch it.
    for (const char* file : {"../secret", "models/../../secret", "/etc/passwd"})
        EXPECT_THAT([&] { Open("", "", file); }, ThrowsMessage<Engine::FileError>(HasSubstr("outside the pack")));
    for (const char* json :
         {"", "[]", R"({"format": 99})", R"({"format": 1, "name": "", "credits": [], "files": {"a": 1}})"}) {
        Engine::ReplaceFile(_folder / "manifest.json", std::string_view(json));
        EXPECT_THROW(ContentPack{_folder.Path()}, Engine::FileError) << json;
    }
}

} // namespace
} // namespace Database
