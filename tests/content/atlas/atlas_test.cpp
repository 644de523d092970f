/*
 * Tests how the atlas's body is read from tables and zipped meshes, downloaded, filled up from the
 * builtin body and given skins. The first tests write a tiny atlas into a temporary folder, serve
 * it over HTTP on loopback, and check both the resulting body and the log gathered by the fixture.
 * The OBJ parser and Enclose are tried on short texts and on balls. One long test reads the full
 * data, if present: it welds a skin for each sex, looks for points that lie outside it, and draws
 * meshes on a grid as seen from the front.
 */
#include "content/atlas/atlas_body.h"
#include "content/atlas/atlas_download.h"
#include "content/atlas/atlas_files.h"
#include "content/atlas/atlas_meshes.h"
#include "content/atlas/enclose.h"
#include "content/atlas/obj_file.h"
#include "content/pipeline/builtin_body.h"
#include "content/pipeline/progress.h"
#include "content/surfaces/raster.h"
#include "content/test_meshes.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "support/child_process.h"
#include "support/test_support.h"

#include <glm/gtx/hash.hpp>
#include <glm/gtx/norm.hpp>
#include <zip.h>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace Content {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// A tetrahedron near the left hip, in the publisher's form.
std::string Obj(const std::string& name, int x = 90) {
    // The fifth vertex repeats the first, and the second face uses it, so the solid is closed only
    // once equal points are merged: five vertices in the file, four in the mesh. The faces mix the
    // forms with and without a normal, and the lines end in CRLF.
    return fmt::format("# English name : {0}\r\nv {1} 0 800\r\nv {2} 0 800\r\nv {1} 9 800\r\nv {1} 0 809\r\nv {1} 0 "
                       "800\r\nvn 0 0 1\r\n"
                       "f 1//1 3//1 2//1\r\nf 5//1 2//1 4//1\r\nf 1 4 3\r\nf 2 3 4\r\n",
                       name, x, x + 9);
}

class AtlasDataTest : public testing::Test {
protected:
    AtlasDataTest() {
        const std::string elements = "concept id\tname\telement file id\r\n",
                          relations = "parent id\tparent name\tchild id\tchild name\r\n";
        // FJ9 is named here but is not in the archive, to bring about the report of a lacking
        // mesh. FJ4 belongs to two concepts, and its own file gives no name.
        Engine::ReplaceFile(_data / AtlasFiles::IsAElements,
                            elements + "1\tbone organ\tFJ1\r\n1\tbone organ\tFJ4\r\n1\tbone organ\tFJ9\r\n"
                                       "2\tlong bone\tFJ1\r\n3\tleft patella\tFJ4\r\n");
        Engine::ReplaceFile(_data / AtlasFiles::PartOfElements, elements + "4\tleft thigh\tFJ1\r\n");
        Engine::ReplaceFile(_data / AtlasFiles::IsARelations, relations);
        Engine::ReplaceFile(_data / AtlasFiles::PartOfRelations, relations);

        // FJ3 equals FJ1, while FJ2 is the same solid moved 30 along x. FJ5 has a face with a
        // vertex that does not exist, and the last entry's path leads out of the folder.
        const std::pair<const char*, std::string> entries[] = {{"obj/FJ1.obj", Obj("Left femur")},
                                                               {"obj/FJ2.obj", Obj("Left femur", 120)},
                                                               {"obj/FJ3.obj", Obj("Left femur")},
                                                               {"obj/FJ4.obj", Obj("")},
                                                               {"obj/FJ5.obj", Obj("Broken") + "f 1 2 99\n"},
                                                               {"../escape.obj", Obj("Skin")}};
        zip_t* zip = zip_open(_archive.c_str(), ZIP_CREATE, nullptr);
        // The last 0 leaves the text's ownership here: libzip keeps only a pointer to it and reads
        // it in zip_close, so the entries must live until then.
        for (const auto& [name, text] : entries)
            zip_file_add(zip, name, zip_source_buffer(zip, text.data(), text.size(), 0), 0);
        zip_close(zip);
    }

    /// Serves `_data` on loopback. A file with a ".cut" twin breaks off half way.
    std::string Serve() {
        // Port 0 lets the system choose a free port, which the script prints as its first line; -u
        // sends that line at once instead of holding it in a buffer. For a ".cut" file the header
        // still gives the full length, so the client can tell that half of the body is missing.
        _server.emplace(std::vector<std::string>{"python3", "-u", "-c", R"(
import http.server, os, sys
os.chdir(sys.argv[1])
class Handler(http.server.SimpleHTTPRequestHandler):
    def copyfile(self, source, output):
        data = source.read()
        output.write(data[:len(data) // 2] if os.path.exists(source.name + ".cut") else data)
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_port)
server.serve_forever())",
                                                 _data},
                        Testing::ChildProcess::Errors::Dropped);
        // The socket is already listening when the port is printed, so a request may follow at
        // once. Going through stoi drops whatever follows the digits.
        return "http://127.0.0.1:" + std::to_string(std::stoi(_server->ReadLine()));
    }

    Testing::TemporaryFolder _folder;
    // These build on each other from left to right, and all on _folder, so their order must stay.
    const Engine::Path _data = _folder / "data", _cache = _folder / "cache", _archive = _data / AtlasFiles::Meshes;
    // Keeps a proxy set in the environment from being asked for the loopback address.
    Testing::ScopedVariable _noProxy{"no_proxy", "127.0.0.1"};
    std::optional<Testing::ChildProcess> _server;
    std::string _log;
    // Declared after _log, so that it is destroyed first and never appends to a string that is
    // gone.
    Engine::Log::Listener _listener{[this](auto, std::string_view message) { _log += message; }};
    Progress _quiet;
};

TEST_F(AtlasDataTest, JoinsFilesOfOneNameAndReportsWhatItSkips) {
    const BodyModel body = ReadAtlasMeshes(_data, _quiet);
    const Structure& femur = body.Get("Left femur");
    // Two solids of four points: FJ1 and FJ2 are joined, and FJ3, the same as FJ1, adds nothing.
    EXPECT_EQ(femur.mesh.positions.size(), 8u);
    // The file's x runs from 90 to 129, yet the body's left is negative, so the reader turns that
    // axis over. A volume above zero shows that the triangles still face outwards afterwards.
    EXPECT_GT(femur.mesh.Volume(), 0);
    EXPECT_LT(femur.mesh.GetBounds().max.x, 0);
    // The concept with one file comes before the one with three, the reverse of the table's order.
    EXPECT_THAT(femur.isA, testing::ElementsAre("long bone", "bone organ"));
    EXPECT_THAT(femur.partOf, testing::ElementsAre("left thigh"));
    EXPECT_TRUE(body.Find("Left patella")) << "a file without a name takes its concept's";

    EXPECT_FALSE(body.Find("Broken"));
    // Obj writes eleven lines: the name, five vertices, a normal and four faces. The added face is
    // the twelfth.
    EXPECT_THAT(_log, HasSubstr("FJ5.obj: line 12: a face names a missing vertex"));
    EXPECT_THAT(_log, HasSubstr("lacks these meshes: FJ9"));
    // Where "../escape.obj" would land if it were unpacked relative to _data.
    EXPECT_FALSE(fs::exists(_folder / "escape.obj"));
}

TEST_F(AtlasDataTest, FillsGapsFromTheBuiltinBodyAndMarksThem) {
    BodyModel builtin;
    // A composite without a mesh of its own: it serves as the parent of the two below, one of
    // which the atlas has too.
    builtin.Add({.name = "Bones of left leg", .systems = {SystemType::Skeletal}, .type = ItemType::Composite});
    for (const char* name : {"Left femur", "Coccyx"})
        builtin.Add({.name = name,
                     .systems = {SystemType::Skeletal},
                     .parent = "Bones of left leg",
                     .mesh = Testing::Ball({}, 0.01f)});

    builtin.Add({.name = "Skin of trunk", .systems = {SystemType::Integumentary}, .mesh = Testing::Ball({}, 0.01f)});
    builtin.Add({.name = "Scrotum",
                 .systems = {SystemType::Integumentary},
                 .sex = Sex::Male,
                 .mesh = Testing::Ball({}, 0.01f)});

    const BodyModel body = MakeAtlasBody(_data, builtin, _quiet);
    // The builtin skin was added without a sex and comes back as the woman's, while the male piece
    // below is dropped.
    EXPECT_EQ(body.Get("Skin of trunk").sex, Sex::Female) << "the atlas's own skin is a man's";
    EXPECT_FALSE(body.Find("Scrotum"));
    EXPECT_TRUE(body.Get("Coccyx").schematic);
    EXPECT_FALSE(body.Get("Left femur").schematic);
    // Two tetrahedra of four faces each, so this is the atlas's mesh and not the builtin ball.
    EXPECT_EQ(body.Get("Left femur").mesh.triangles.size(), 8u);
    // The atlas's femur and the borrowed coccyx both hang under the builtin composite.
    EXPECT_EQ(body.ChildrenOf(body.Get("Bones of left leg")).size(), 2u);
}

TEST_F(AtlasDataTest, ATruncatedArchiveIsNeitherReadNorKeptFromADownload) {
    // A zip file keeps its directory at the end, so the first half alone cannot be opened.
    fs::resize_file(_archive, fs::file_size(_archive) / 2);
    EXPECT_THROW(ReadAtlasMeshes(_data, _quiet), Engine::FileError);
    // The server sends the halved file whole and with a matching length, so the transfer itself
    // succeeds: only a look at the content can refuse it.
    EXPECT_THROW(DownloadAtlas(_cache, Serve(), _quiet), Engine::FileError);
    EXPECT_EQ(AtlasFiles::Find({{_cache}}), std::nullopt);
}

TEST_F(AtlasDataTest, AnInterruptedDownloadIsTakenUpAgainAndOptionalFilesMayBeAbsent) {
    const std::string mirror = Serve();
    const Engine::Path cut = _data / (AtlasFiles::PartOfElements + ".cut");
    Engine::ReplaceFile(cut, std::string_view());
    EXPECT_THROW(DownloadAtlas(_cache, mirror, _quiet), Engine::FileError);
    // Half a file must not stay under its final name, where the next call would take it for
    // fetched.
    EXPECT_FALSE(fs::exists(_cache / AtlasFiles::PartOfElements));

    fs::remove(cut);
    fs::remove(_data / AtlasFiles::IsAElements); // Already fetched, so not asked for again.
    DownloadAtlas(_cache, mirror, _quiet);
    // _data is listed first but now lacks a table, so the search must pass on to the cache.
    EXPECT_EQ(AtlasFiles::Find({{_data, _cache}}), _cache);
    EXPECT_EQ(Engine::ReadBytes(_cache / AtlasFiles::Meshes), Engine::ReadBytes(_archive));
    // The fixture never writes this file, so the server has none to give: the download succeeds
    // all the same, and the log names it.
    EXPECT_THAT(_log, HasSubstr(AtlasFiles::Terms));
    EXPECT_FALSE(fs::exists(_cache / AtlasFiles::Terms));
}

TEST(ObjFile, RefusesWhatIsMalformed) {
    const std::string vertices = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    // In turn: no face, too few corners, index 0 though OBJ counts from 1, an index reaching back
    // before the first of three vertices, a word for a number, a corner used twice, a missing
    // coordinate, one that is not a number, and one that is far too large.
    for (const char* rest : {"", "f 1 2", "f 0 1 2", "f 1 2 -4", "f 1 2 x", "f 1 1 2", "v 1 2\nf 1 2 3",
                             "v nan 0 0\nf 1 2 3", "v 1e9 0 0\nf 1 2 3"})
        EXPECT_THROW(ObjFile::Parse(vertices + rest), std::runtime_error) << rest;
    // With four vertices, -1 means the fourth, so the face is 1 2 4 3: a square, which is cut into
    // two triangles.
    EXPECT_EQ(ObjFile::Parse(vertices + "v 1 1 0\nf 1 2 -1 3").mesh.triangles.size(), 2u);
}

/// The skin of one sex, welded into one mesh.
Mesh SkinOf(const BodyModel& body, Sex sex) {
    // Comparing with the other sex, rather than with the one asked for, keeps the pieces that
    // belong to both.
    const Sex other = sex == Sex::Male ? Sex::Female : Sex::Male;
    Mesh skin;
    for (const Structure& structure : body.Structures())
        if (structure.sex != other && structure.schematic && structure.systems[0] == SystemType::Integumentary &&
            (structure.name.starts_with("Skin of") || structure.name == "Scrotum" ||
             structure.name.ends_with("breast")))
            skin.Append(structure.mesh);
    // The pieces meet at seams where each has its own points. Unless these are merged, every seam
    // would look like the rim of an opening to PokingThrough, which ignores points there.
    skin.Weld();
    return skin;
}

/// The atlas made from ../shared/anatomy, once for all the tests that read it.
class RealAtlas : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto data = Testing::SharedData("anatomy");
        // Leaves _body null, on which SetUp skips each test. The woman's skin is looked for as
        // well, since data without her folder is not enough.
        if (!data || !exists(*data / AtlasFiles::FemaleFolder / "VH_F_Skin.glb")) return;
        Progress quiet;
        _body = std::make_unique<BodyModel>(MakeAtlasBody(*data, MakeBuiltinBody(quiet), quiet));
        for (const Sex sex : {Sex::Male, Sex::Female}) _skins[sex] = SkinOf(*_body, sex);
    }
    static void TearDownTestSuite() {
        _body.reset();
        _skins.clear();
    }
    void SetUp() override {
        if (!_body) GTEST_SKIP() << "../shared/anatomy is absent";
    }

    // Static, so that it outlasts the single test object; TearDownTestSuite frees it rather than
    // the program's end.
    static inline std::unique_ptr<const BodyModel> _body;
    static inline std::map<Sex, Mesh> _skins;
};

/// The structures that the skin of `sex` covers, with how many of their points lie outside it, by more than half a
/// millimetre, within six millimetres of it: beyond the nearest point of the skin, along its normal there. The skin is
/// open at the eyes, and a point nearest the rim of an opening counts as inside.
std::map<std::string, std::size_t> PokingThrough(const BodyModel& body, Sex sex, const Mesh& skin) {
    const Sex other = sex == Sex::Male ? Sex::Female : Sex::Male;
    const auto normals = skin.Normals();
    std::unordered_map<glm::uvec2, int> edges;
    for (const auto& triangle : skin.triangles)
        for (int i = 0; i < 3; ++i) {
            // Neighbouring triangles run along their common edge in opposite directions. Sorting
            // the ends makes 5 to 9 and 9 to 5 count as one edge.
            const auto [low, high] = std::minmax(triangle[i], triangle[(i + 1) % 3]);
            ++edges[{low, high}];
        }
    std::vector<bool> isRim(skin.positions.size());
    // An edge with only one triangle borders an opening, so both of its ends are on the rim.
    for (const auto& [edge, count] : edges)
        if (count == 1) isRim[edge.x] = isRim[edge.y] = true;

    constexpr float Bin = 0.006f;
    // Rounds down and not towards zero: -0.001 falls into bin -1 and 0.001 into bin 0. Truncation
    // would put both into bin 0 and make it twice as wide.
    const auto binOf = [](Vec3 position) { return glm::ivec3(glm::floor(position / Bin)); };
    std::unordered_map<glm::ivec3, std::vector<std::uint32_t>> bins;
    for (std::uint32_t i = 0; i < skin.positions.size(); ++i) bins[binOf(skin.positions[i])].push_back(i);

    // The bins within one of a point of the skin, so that a point deep inside is passed over at a glance.
    std::unordered_set<glm::ivec3> near;
    // The digits of i in base 3 give the 27 offsets from -1 to 1 on each axis: i = 5 gives 2, 1, 0
    // and so the offset 1, 0, -1.
    for (const auto& [bin, points] : bins)
        for (int i = 0; i < 27; ++i) near.insert(bin + glm::ivec3(i % 3, i / 3 % 3, i / 9) - 1);

    const auto& structures = body.Structures();
    // One counter for each structure, so the parallel calls write to separate elements and need no
    // lock. Everything else they share is only read, and the map of names is filled after they
    // have finished.
    std::vector<std::size_t> counts(structures.size());
    Engine::ParallelFor(structures.size(), [&](std::size_t s) {
        const Structure& structure = structures[s];
        if (structure.sex == other || structure.systems[0] == SystemType::Integumentary ||
            structure.location == LocationType::None)
            return;
        // Every third point is enough to find a structure that pokes through, and keeps the test quick.
        for (std::size_t p = 0; p < structure.mesh.positions.size(); p += 3) {
            const Vec3 position = structure.mesh.positions[p];
            if (!near.contains(binOf(position))) continue;
            std::optional<std::uint32_t> nearest;
            // A bin is six millimetres wide, so every skin point within that distance is in this
            // bin or one of its 26 neighbours. The nearest one found is therefore truly the
            // nearest whenever it is that close.
            for (int i = 0; i < 27; ++i)
                if (const auto bin = bins.find(binOf(position) + glm::ivec3(i % 3, i / 3 % 3, i / 9) - 1);
                    bin != bins.end())
                    for (const std::uint32_t j : bin->second)
                        if (!nearest || glm::distance2(skin.positions[j], position) <
                                            glm::distance2(skin.positions[*nearest], position))
                            nearest = j;
            // The dot product is the height above the skin along its normal, in metres: 0.0008
            // counts as poking out, 0.0003 does not, and a point inside gives a negative value.
            if (nearest && !isRim[*nearest] &&
                glm::dot(position - skin.positions[*nearest], normals[*nearest]) > 0.0005f)
                ++counts[s];
        }
    });
    std::map<std::string, std::size_t> outside;
    // Structures without such a point are left out, so an empty map means that nothing pokes
    // through, and a failed test prints the names.
    for (std::size_t s = 0; s < structures.size(); ++s)
        if (counts[s]) outside[structures[s].name] += counts[s];
    return outside;
}

/// Each square of `cell` that a triangle of `mesh` covers as seen from the front, from `low` on, within `size` squares:
/// `seen(x, y, depth)`.
template <class Seen>
void DrawFromTheFront(const Mesh& mesh, Vec2 low, float cell, glm::ivec2 size, Seen seen) {
    for (const auto& triangle : mesh.triangles) {
        std::array<Vec3, 3> corners;
        for (int i = 0; i < 3; ++i) {
            const Vec3 position = mesh.positions[triangle[i]];
            // Only x and y are turned into squares. Depth stays in metres, and a greater z is
            // nearer to the viewer.
            corners[i] = Vec3((Vec2(position) - low) / cell, position.z);
        }
        const Vec2 least = glm::min(Vec2(corners[0]), glm::min(Vec2(corners[1]), Vec2(corners[2])));
        const Vec2 most = glm::max(Vec2(corners[0]), glm::max(Vec2(corners[1]), Vec2(corners[2])));
        if (most.x < 0 || most.y < 0 || least.x > float(size.x) || least.y > float(size.y)) continue;
        const float area = ProjectedArea(corners[0], corners[1], corners[2]);
        // A triangle seen edge-on covers nothing and has no usable area to divide by.
        if (std::abs(area) < 1e-6f) continue;
        // The box is cut to the grid, as the callers index their arrays with x and y unchecked. A
        // triangle from 2.3 to 4.1 gives the range 2 to 5.
        Rasterise(corners[0], corners[1], corners[2], area, glm::max(glm::ivec2(glm::floor(least)), 0),
                  glm::min(glm::ivec2(glm::ceil(most)), size),
                  [&](int x, int y, float depth, float, float) { seen(x, y, depth); });
    }
}

/// Seen from the front, in squares of half a millimetre within a centimetre and a half of the middle of a cornea: how
/// many show the eye between the lids, and how many show anything else than the eye or the skin.
std::pair<int, int> SeenThroughTheLids(const BodyModel& body, Sex sex, const Mesh& skin, Vec3 cornea) {
    // 60 squares of half a millimetre make 30 millimetres, 15 to each side of the cornea's middle.
    constexpr int Size = 60;
    constexpr float Cell = 0.0005f;
    enum class Seen { Nothing, Skin, Eye, Else };
    std::vector<std::pair<float, Seen>> front(Size * Size, {-1e9f, Seen::Nothing});
    const Vec2 low = Vec2(cornea) - Size * Cell / 2;
    const auto draw = [&](const Mesh& mesh, Seen seen) {
        DrawFromTheFront(mesh, low, Cell, glm::ivec2(Size), [&](int x, int y, float depth) {
            auto& [foremost, what] = front[std::size_t(y) * Size + std::size_t(x)];
            // Keeps the foremost surface whatever the drawing order. At equal depth the first
            // drawn stays, which is the skin.
            if (depth > foremost) foremost = depth, what = seen;
        });
    };
    const Sex other = sex == Sex::Male ? Sex::Female : Sex::Male;
    draw(skin, Seen::Skin);
    for (const Structure& structure : body.Structures()) {
        const std::string_view name = structure.name;
        if (structure.sex == other || structure.location != LocationType::Head ||
            structure.systems[0] == SystemType::Integumentary)
            continue;
        const bool isEye = name.ends_with("cornea") || name.ends_with("sclera") || name.ends_with("iris") ||
                           name.starts_with("Anterior chamber");
        draw(structure.mesh, isEye ? Seen::Eye : Seen::Else);
    }
    std::pair<int, int> seen;
    for (const auto& [depth, what] : front) {
        // Each comparison adds 0 or 1. Squares that show skin or nothing count in neither figure.
        seen.first += what == Seen::Eye;
        seen.second += what == Seen::Else;
    }
    return seen;
}

/// One case, since the atlas takes minutes to make under the sanitizers and each case runs in a process of its own.
TEST_F(RealAtlas, IsClassifiedNotMirroredAndEachSexHasItsOwnSkinAndPelvisThatNothingPokesThrough) {
    const BodyModel& body = *_body;

    using enum SystemType;
    const std::tuple<const char*, SystemType, LocationType> places[] = {
        {"Left femur", Skeletal, LocationType::LegLeft},
        {"Right brachialis", Muscular, LocationType::HandRight},
        {"Right great saphenous vein", Veins, LocationType::LegRight},
        {"Great cardiac vein", Veins, LocationType::Heart},
        {"Marginal artery of colon", Arteries, LocationType::Torso},
        {"Hepatovenous segment V", Digestive, LocationType::Torso},
        {"Left precentral gyrus", Brain, LocationType::Head},
        {"Left optic nerve", Nervous, LocationType::Head},
        {"Left lateral rectus", Sensoric, LocationType::Head},
        {"Uterus", Reproductive, LocationType::Torso}};
    for (const auto& [name, system, location] : places) {
        EXPECT_EQ(body.Get(name).systems.at(0), system) << name;
        EXPECT_EQ(body.Get(name).location, location) << name;
    }
    // White is taken as the sign that no colour was assigned; structures without a mesh are let
    // off, as they are not drawn.
    for (const Structure& structure : body.Structures())
        EXPECT_TRUE(structure.mesh.Empty() || structure.color != Engine::Colors::White)
            << "no rule covers " << structure.name;

    // A lower level means nearer to the surface.
    for (const auto& [outer, inner] : {std::pair{"Left gluteus maximus", "Left gluteus minimus"},
                                       {"Right rectus femoris", "Right vastus intermedius"},
                                       {"Sternocostal part of left pectoralis major", "Left pectoralis minor"}})
        EXPECT_LT(body.Get(outer).level, body.Get(inner).level) << outer;

    const auto center = [&body](const char* name) { return body.Get(name).mesh.GetBounds().Center(); };
    // Fixes the axes: the body's left is negative x and its front is positive z. A mirrored body
    // would fail on the femur, or on the gallbladder, which lies on the right.
    EXPECT_LT(center("Left femur").x, 0);
    EXPECT_LT(center("Left ovary").x, 0);
    EXPECT_GT(center("Gallbladder").x, 0);
    EXPECT_GT(center("Body of sternum").z, center("Sacrum").z);
    EXPECT_LT(glm::distance(center("Uterus"), center("Urinary bladder")), 0.05f);

    EXPECT_THAT(PokingThrough(body, Sex::Male, _skins.at(Sex::Male)), testing::IsEmpty());
    EXPECT_THAT(PokingThrough(body, Sex::Female, _skins.at(Sex::Female)), testing::IsEmpty());
    // Both look out: the skin is open before the middle of each cornea, her lids round the same eyes as his.
    for (const Sex sex : {Sex::Male, Sex::Female}) {
        const Mesh& skin = _skins.at(sex);
        for (const char* cornea : {"Left cornea", "Right cornea"}) {
            const auto& positions = body.Get(cornea).mesh.positions;
            // The foremost point of the cornea stands for its middle.
            const Vec3 middle = *std::ranges::max_element(positions, {}, [](Vec3 point) { return point.z; });
            // Counts skin triangles within four millimetres to the side, but none lying more than
            // five millimetres behind this point, as the back of the head also lies in line with
            // the eye.
            EXPECT_EQ(std::ranges::count_if(skin.triangles,
                                            [&](const Mesh::Triangle& triangle) {
                                                const Vec3 center = skin.Center(triangle);
                                                return glm::distance(Vec2(center), Vec2(middle)) < 0.004f &&
                                                       center.z > middle.z - 0.005f;
                                            }),
                      0)
                << cornea << (sex == Sex::Male ? " of his" : " of hers");
            // Between the lids the eye shows, and what lies round it stays hidden, at the corners too.
            const auto [eye, elsewhere] = SeenThroughTheLids(body, sex, skin, middle);
            // 300 of the 3600 squares are 75 square millimetres.
            EXPECT_GT(eye, 300) << cornea << (sex == Sex::Male ? " of his" : " of hers");
            // The division is a whole one: if 400 squares show the eye, fewer than 8 may show
            // something else.
            EXPECT_LT(elsewhere, eye / 50) << cornea << (sex == Sex::Male ? " of his" : " of hers");
        }
    }
    // Her mouth shows: her skin in front of the middle of his upper lip is coloured as it is, and not a centimetre
    // below his lips.
    {
        const Structure& lip = body.Get("Lip");
        const Mesh& skin = _skins.at(Sex::Female);
        const Bounds lips = lip.mesh.GetBounds();
        // The colour of the foremost skin point in a patch 6 millimetres wide and 4 high on the
        // middle line. If the patch holds no point, value() throws and the test fails.
        const auto foremostAt = [&](float height) {
            std::optional<std::size_t> found;
            for (std::size_t i = 0; i < skin.positions.size(); ++i)
                if (const Vec3 point = skin.positions[i]; std::abs(point.x) < 0.003f &&
                                                          std::abs(point.y - height) < 0.002f &&
                                                          (!found || point.z > skin.positions[*found].z))
                    found = i;
            return skin.colors.at(found.value());
        };
        // Three quarters of the way up from the lower edge of the lips to the upper, which is on
        // the upper lip.
        EXPECT_EQ(foremostAt(glm::mix(lips.min.y, lips.max.y, 0.75f)), lip.color);
        EXPECT_EQ(foremostAt(lips.min.y - 0.01f), body.Get("Skin of head (female)").color);
    }
    // Her face is as symmetric as her own is: seen from the front, from below his lips to his eyes and within three
    // centimetres of the middle between them, her skin lies on average within a millimetre and a half of its mirror
    // image, as his does within one.
    {
        const Vec3 left =
            *std::ranges::max_element(body.Get("Left cornea").mesh.positions, {}, [](Vec3 p) { return p.z; });
        const Vec3 right =
            *std::ranges::max_element(body.Get("Right cornea").mesh.positions, {}, [](Vec3 p) { return p.z; });
        const Bounds lips = body.Get("Lip").mesh.GetBounds();
        constexpr float Cell = 0.002f;
        constexpr int Columns = 30;
        // Thirty columns of two millimetres, centred between the two corneas, so that column x and
        // column 29 - x mirror each other.
        const Vec2 low((left.x + right.x) / 2 - Columns * Cell / 2, lips.min.y - 0.01f);
        const int rows = int((left.y - low.y) / Cell);
        const auto asymmetry = [&](Sex sex) {
            const Mesh& skin = _skins.at(sex);
            // A square that no skin covers keeps this depth. Unless its mirror square is empty
            // too, the difference alone lifts the mean far over the limit, so a hole on one side
            // fails.
            std::vector<float> front(std::size_t(rows) * Columns, -1e9f);
            DrawFromTheFront(skin, low, Cell, glm::ivec2(Columns, rows), [&](int x, int y, float depth) {
                float& foremost = front[std::size_t(y) * Columns + std::size_t(x)];
                foremost = std::max(foremost, depth);
            });
            float sum = 0;
            // Each pair is added twice, once from either side, and the sum is divided by all the
            // squares, so the result is the mean difference in metres.
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < Columns; ++x)
                    sum += std::abs(front[std::size_t(y) * Columns + std::size_t(x)] -
                                    front[std::size_t(y) * Columns + std::size_t(Columns - 1 - x)]);
            return sum / float(rows * Columns);
        };
        EXPECT_LT(asymmetry(Sex::Male), 0.001f);
        EXPECT_LT(asymmetry(Sex::Female), 0.0015f);
    }
    // Where her arms lie against her sides, her skin is smooth: hardly a point stands out of its neighbours' middle by
    // half a millimetre, as the beads along the crease did.
    {
        const Mesh& skin = _skins.at(Sex::Female);
        std::vector<std::vector<std::uint32_t>> neighbours(skin.positions.size());
        // One direction is enough: where triangles of the same winding close round a point, each
        // neighbour follows it in exactly one of them.
        for (const auto& triangle : skin.triangles)
            for (int i = 0; i < 3; ++i) neighbours[triangle[i]].push_back(triangle[(i + 1) % 3]);
        int points = 0, rough = 0;
        for (std::size_t i = 0; i < skin.positions.size(); ++i) {
            const Vec3 position = skin.positions[i];
            // Keeps the flanks: at least ten centimetres from the middle, at heights from 0.95 to
            // 1.3 metres. A point without neighbours would divide by zero below.
            if (std::abs(position.x) < 0.1f || position.y < 0.95f || position.y > 1.3f || neighbours[i].empty())
                continue;
            Vec3 middle(0);
            for (const std::uint32_t j : neighbours[i]) middle += skin.positions[j];
            ++points;
            rough += glm::distance(position, middle / float(neighbours[i].size())) > 0.0005f;
        }
        // At most about one point in 250: of 10000, fewer than 40 may be rough. Should the region
        // hold no points at all, 0 < 0 fails as well.
        EXPECT_LT(rough, points / 250);
    }
    // His structure keeps the plain name and hers carries the suffix, while namedAs leads from
    // hers back to the plain one.
    for (const char* bone : {"Left hip bone", "Sacrum", "Coccyx", "Skin of trunk"}) {
        EXPECT_EQ(body.Get(bone).sex, Sex::Male) << bone;
        const Structure& hers = body.Get(fmt::format("{} (female)", bone));
        EXPECT_EQ(hers.sex, Sex::Female) << bone;
        EXPECT_EQ(hers.namedAs, bone);
        EXPECT_EQ(hers.systems, body.Get(bone).systems);
    }

    // Her glands lie in her breasts, in front of the chest that his skin covers.
    const Bounds chest = body.Get("Skin of trunk").mesh.GetBounds();
    for (const char* side : {"Left", "Right"}) {
        const Bounds gland = body.Get(fmt::format("{} mammary gland", side)).mesh.GetBounds();
        const Bounds breast = body.Get(fmt::format("{} breast", side)).mesh.GetBounds();
        EXPECT_LT(gland.max.z, breast.max.z) << side;
        // The gland may reach at most one centimetre less far forward than his chest, so it cannot
        // lie buried behind it.
        EXPECT_GT(gland.max.z, chest.max.z - 0.01f) << side;
        EXPECT_TRUE(breast.Contains(gland.Center())) << side;
    }
}

TEST(Enclose, SwellsACoverOnlyWhereSomethingPokesOut) {
    Mesh skin = Testing::Ball({}, 0.1f, 4);
    // The muscle reaches x = 0.105, five millimetres out of the skin's radius of 0.1. The other
    // ball begins at y = 0.18, eight centimetres clear of the skin.
    const Mesh muscle = Testing::Ball({0.085f, 0, 0}, 0.02f), elsewhere = Testing::Ball({0, 0.2f, 0}, 0.02f);
    Enclose({{&skin}}, {{&muscle, &elsewhere}}, 0.016f);
    EXPECT_NEAR(skin.GetBounds().max.x, 0.107f, 0.002f);
    // Compared without tolerance: points away from the muscle must not move at all.
    EXPECT_EQ(skin.GetBounds().max.y, 0.1f);
}

// A breast on a chest that his stands out of all round it goes out with it, rather than swollen at its sides: its
// points move out as the chest does, and hardly sideways.
TEST(Enclose, CarriesAFormOnTheCoverOutWhole) {
    Mesh chest = Testing::Ball({}, 0.3f, 6);
    const auto isBreast = [](Vec3 position) { return position.z > 0 && glm::length(Vec2(position)) < 0.06f; };
    // Raised by five centimetres at the middle and by nothing at the rim; halfway, at three
    // centimetres, by 2.5. Only z grows, so isBreast still picks the same points afterwards.
    for (Vec3& position : chest.positions)
        if (isBreast(position)) position.z += 0.05f * (1 - glm::smoothstep(0.f, 0.06f, glm::length(Vec2(position))));
    // The same radius, moved 1.5 centimetres forward, so his front at 0.315 passes the chest round
    // the breast but not the breast's tip at 0.35.
    const Mesh his = Testing::Ball({0, 0, 0.015f}, 0.3f, 4);
    const auto sideways = [&](int carrying) {
        Mesh skin = chest;
        Enclose({{&skin}}, {{&his}}, 0.03f, 0.03f, carrying);
        EXPECT_GT(skin.GetBounds().max.z, chest.GetBounds().max.z + 0.002f) << carrying;
        float most = 0;
        // Compares the points by index, which relies on Enclose moving them without adding,
        // dropping or reordering any.
        for (std::size_t i = 0; i < chest.positions.size(); ++i)
            if (isBreast(chest.positions[i]))
                most = std::max(most, glm::length(Vec2(skin.positions[i] - chest.positions[i])));
        return most;
    };
    const float swollen = sideways(0), carried = sideways(100);
    // Shows that without carrying the sides do swell here by more than eight millimetres;
    // otherwise the limit on the carried form would prove nothing.
    EXPECT_GT(swollen, 0.008f);
    EXPECT_LT(carried, 0.006f);
}

} // namespace
} // namespace Content
