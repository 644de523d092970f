/*
 * Writes single shape lines into a small body table and checks the meshes built from them. MeshOf
 * does the parsing and building for each test. The tests then look at closedness and facing,
 * tendon colours, the extent of a tree, and lines that must be refused.
 */
#include "content/shapes/body_table.h"
#include "content/tissue/tissue_keywords.h"

namespace Content {
namespace {

Mesh MeshOf(std::string_view shapeLine) {
    BodyTable table;
    AddTissueKeywords(table);
    table.Parse(fmt::format("Thing | colour=b4463e cell=2\n    {}", shapeLine), "test.body");
    return MeshStructures(table).front();
}

TEST(TissueKeywords, MakeClosedSurfacesThatFaceOutward) {
    // Two bellies run in opposite directions along z, because the direction of a line must not
    // turn its surface inside out.
    for (const char* line : {"belly 0,0,0:2 0,5,50:12,8 0,0,100:2", "belly 0,0,100:2 0,5,50:12,8 0,0,0:2",
                             "sheet 6 0,0,0 0,8,40 0,0,80 / 60,0,0 60,0,80", "sheet 6 60,0,0 0,0,80 / 0,0,0 0,0,80",
                             "ribbed 10 0.2 0,0,0:8 0,20,40 0,0,80", "nodes 0,0,0:3 0,0,30:4",
                             "branching 0,0,0:3 0,0,40 twigs=3,10 into=0,0,80 spread=30 ends=5",
                             "loft 0,0,0:20,10 0,0,30:25,15 0,0,60:10 square=3"}) {
        SCOPED_TRACE(line);
        const Mesh mesh = MeshOf(line);
        EXPECT_GT(mesh.Volume(), 50);
        // Each triangle adds one for its directed edges and takes one from their reverses. A
        // neighbour with the same winding runs along the shared edge the other way, so the pair
        // cancels to 0, while an open edge keeps 1 and -1.
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> unmatched;
        for (const auto& triangle : mesh.triangles) {
            for (int i = 0; i < 3; ++i) {
                ++unmatched[{triangle[i], triangle[(i + 1) % 3]}];
                --unmatched[{triangle[(i + 1) % 3], triangle[i]}];
            }
        }
        EXPECT_TRUE(std::ranges::all_of(unmatched, [](const auto& edge) { return edge.second == 0; }));
    }
}

TEST(TissueKeywords, MusclesArePaleOnlyAtTheirTendons) {
    for (const char* line :
         {"belly 0,0,0:10 0,0,50:12 0,0,100:2", "sheet 6 0,0,0 0,0,100 / 40,0,0 40,0,100 tendon=0,0.2"}) {
        const Mesh mesh = MeshOf(line);
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            if (mesh.positions[i].z < 60) ASSERT_LT(mesh.colors[i].g, 0.4f) << line;
            if (mesh.positions[i].z > 97) ASSERT_GT(mesh.colors[i].g, 0.8f) << line;
        }
    }
}

TEST(TissueKeywords, ATreeSpreadsThroughItsTerritoryAndNoFurther) {
    const Bounds bounds = MeshOf("branching 0,0,0:3 0,0,40 into=0,0,100 spread=50,20,30 ends=60").GetBounds();
    // A spread of 50 to both sides makes the territory 100 wide, and the range of 78 to 102 leaves
    // room for the thickness of the twigs.
    EXPECT_NEAR(bounds.Size().x, 90, 12);
    EXPECT_NEAR(bounds.Size().y, 36, 6);
    EXPECT_NEAR(bounds.max.z, 126, 6);
}

TEST(TissueKeywords, FaultyLinesAreRefused) {
    for (const char* line : {"sheet 4 0,0,0 0,0,9", "sheet 4 0,0,0 0,0,9 / 5,0,0", "sheet 0 0,0,0 0,0,9 / 5,0,0 5,0,9",
                             "branching 0,0,0:1 0,0,9 twigs=3", "branching 0,0,0:1 0,0,9 into=0,0,20 ends=1e9",
                             "ribbed 0 0.2 0,0,0:1 0,0,9", "loft 0,0,9:5 0,0,0:5"})
        EXPECT_THROW(MeshOf(line), TableError) << line;
}

} // namespace
} // namespace Content
