/*
 * Feeds small body tables written as text through BodyTable and checks the meshes, colours,
 * structures and error messages that come out. One helper stops at the mesh of the first
 * structure; the other goes on to AddStructures and returns the whole body. Both parse under the
 * name test.body, which the fault cases expect at the head of their messages.
 */
#include "content/shapes/body_table.h"
#include "content/shapes/table_body.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>

namespace Content {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// About 4189. Volume goes with the cube of the radius, so a ball of 5 has an eighth of this and
// four of them have half.
constexpr float BallOfTen = 4 * Pi * 1000 / 3;

Mesh MeshOf(const std::string& lines) {
    BodyTable table;
    table.Parse("shape bead\n ball 0,0,0:5\nThing | cell=0.8 colour=ff0000\n" + lines, "test.body");
    return MeshStructures(table).front();
}

BodyModel BodyOf(std::string_view text) {
    BodyTable table;
    table.Parse(text, "test.body");
    BodyModel body;
    AddStructures(body, table);
    return body;
}

/// Every edge is walked as often in one direction as in the other.
bool IsClosed(const Mesh& mesh) {
    std::vector<std::uint64_t> forward, backward;
    for (const Mesh::Triangle& triangle : mesh.triangles) {
        for (int i = 0; i < 3; ++i) {
            const std::uint64_t from = triangle[i], to = triangle[(i + 1) % 3];
            // Widening to 64 bits before the shift keeps both indices in one key: edge 1 to 2
            // becomes 1 << 32 | 2. An edge walked by several triangles counts each time.
            forward.push_back(from << 32 | to);
            backward.push_back(to << 32 | from);
        }
    }
    std::ranges::sort(forward);
    std::ranges::sort(backward);
    return forward == backward;
}

TEST(BodyTable, ShapesAreClosedAndFaceOutwardWithTheRightVolume) {
    // The flat tube has radii 3 and 18, so a section of 54 pi; its rounded ends add 4/3 of the
    // radius 3, which is 4, to the length of 20. The plate is a slab of 40 * 30 * 4 = 4800 with a
    // half-round rim, 2 pi in section, along a perimeter of 140.
    const std::pair<const char*, float> cases[] = {
        {" ball 3,4,5:10", BallOfTen},
        {" ball 0,0,0 20,10,5 rot=10,20,30", BallOfTen},
        {" use bead scale=2 move=50,0,0", BallOfTen},
        {" use bead grow=5", BallOfTen},
        {" ball 30,0,0:10 both", 2 * BallOfTen},
        {" ball 30,0,0:5 repeat=4 turn=0,0,90", BallOfTen / 2},
        {" ball 0,0,0:10\n keep plane 0,0,0 0,1,1", BallOfTen / 2},
        {" ball 0,0,0:10\n cut use bead", BallOfTen * 7 / 8},
        {" ball 0,0,0:10\n shell 5", BallOfTen * 7 / 8},
        {" box 0,0,0 40,12,12\n keep ball 20,0,0:10 both", 2 * BallOfTen},
        {" cylinder 0,0,0:10 0,0,20", Pi * 2000},
        {" tube 0,0,0:10 0,0,20 \\\n 0,0,50  # comment", Pi * 5000 + BallOfTen},
        {" tube 0,0,0:3,18 0,10,0 0,20,0 rot=20,10,0", Pi * 54 * (20 + 4)},
        {" pipe 0,0,0:10 0,50,0 both move=30,0,0", 2 * (Pi * 5000 + BallOfTen * 0.85f)},
        {" plate 0,0,0:2 40,0,0 / 0,0,30 40,0,30", 4800 + Pi * 2 * 140},
    };
    for (const auto& [lines, volume] : cases) {
        const Mesh mesh = MeshOf(lines);
        EXPECT_TRUE(IsClosed(mesh)) << lines;
        // An inward-facing mesh has a negative volume and gives about -1, an empty one gives 0, so
        // both fail here.
        EXPECT_NEAR(mesh.Volume() / volume, 1, 0.05) << lines;
    }
}

TEST(BodyTable, RoughAndBlendedSurfacesHaveNoHoles) {
    EXPECT_TRUE(IsClosed(MeshOf(" ball 0,0,0:12\n tube 0,0,0:1,9 20,5,0 30,0,20 blend=6\n bumps 1 5\n folds 3 6")));
}

TEST(BodyTable, PaintColoursOnlyWhatLiesInside) {
    const Mesh mesh = MeshOf(" ball 0,0,0:10\n paint plane 0,0,0 0,0,1 colour=0000ff blend=2");
    // Red and blue mix near the plane, so points within 1.1 of it are left out. Beyond that, z > 0
    // converts to 1 or 0, the blue expected there.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        if (const float z = mesh.positions[i].z; std::abs(z) > 1.1f) ASSERT_NEAR(mesh.colors[i].b, z > 0, 1e-4) << z;
}

TEST(BodyTable, ALeftStructureAlsoMakesTheRightOne) {
    const BodyModel body = BodyOf(R"(
defaults system=Skeletal location=HandLeft
Bones of left hand
Cleft of left thumb | parent="Bones of left hand"
    ball 200,0,0:5
Left ventricle | mirror=no
    ball 20,0,0:5
)");
    const Structure &left = body.Get("Cleft of left thumb"), &right = body.Get("Cleft of right thumb");
    // Table millimetres become metres and x changes sign, so 200 ends at -0.2.
    EXPECT_NEAR(left.mesh.GetBounds().Center().x, -0.2, 1e-3);
    EXPECT_NEAR(right.mesh.GetBounds().Center().x, 0.2, 1e-3);
    EXPECT_GT(left.mesh.Volume(), 0);
    // Mirroring reverses the winding of triangles, so the volume stays positive on both sides only
    // if their corners are reordered too.
    EXPECT_GT(right.mesh.Volume(), 0);
    EXPECT_EQ(right.location, LocationType::HandRight);
    EXPECT_EQ(right.parent, "Bones of right hand");
    EXPECT_EQ(body.Get(right.parent).type, ItemType::Composite);
    EXPECT_EQ(body.Find("Right ventricle"), nullptr);
}

TEST(BodyTable, FaultsNameTheirFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"A\n\n blob 0,0,0:1", "test.body:4: unknown shape 'blob'"},
        {"A\n ball 0,0:1", "test.body:3: '0,0' should be x,y,z"},
        {"A\n ball 0,0,nan:1", "test.body:3: 'nan' is not a number"},
        {"A\n ball 0,0,0:1 blnd=2", "test.body:3: unknown option 'blnd'"},
        {"A\n tube 0,0,0 \\\n 1,1,1:2", "test.body:3: the first point needs a radius"},
        {"A\n tube", "test.body:3: two or more different points"},
        {"A\n plate 0,0,0:1 1,0,0 / 0,1,0", "test.body:3: a plate needs"},
        {"A\n ball 0,0,0:1\n use A", "test.body:4: no shape or structure 'A'"},
        {" ball 0,0,0:1", "test.body:2: a shape line must follow a structure"},
        {"A\nA", "test.body:3: 'A' is defined twice"},
        {"A | levl=2", "test.body:2: unknown attribute 'levl'"},
        {"A | parent=B", "test.body:2: there is no parent 'B'"},
        {"A\n ball 0,0,0:1\n cut ball 0,0,0:2", "test.body:2: nothing is left of 'A'"},
        {"A | cell=0.001\n ball 0,0,0:500", "test.body:2: the shape is too large"},
    };
    for (const auto& [lines, message] : cases) {
        const std::string text = std::string("defaults system=Skeletal\n") + lines;
        EXPECT_THAT([&] { BodyOf(text); }, testing::ThrowsMessage<TableError>(testing::HasSubstr(message)));
    }
}

} // namespace
} // namespace Content
