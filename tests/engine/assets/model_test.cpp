/*
 * Builds a small binary glTF file in memory and checks what the model reader, the model library
 * and the PNG codec make of it. One generator serves the good file and the damaged ones: a test
 * passes a piece of the JSON and its replacement, and the rest stays valid. The good file is
 * followed into the node tree, where it appears mirrored in x. Damaged input has to end in a
 * FileError that names the file.
 */
#include "engine/animation/animator.h"
#include "engine/assets/model_library.h"
#include "engine/assets/png.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "support/world_test.h"

using namespace Engine;

namespace Testing {
namespace {

using testing::HasSubstr, testing::ThrowsMessage;

/// Red below, blue above.
Image TwoRows() {
    Image image(1, 2, {.r = 255, .a = 128});
    image.At(0, 1) = {.b = 255};
    return image;
}

// Copies the values as they lie in memory, so T must be trivially copyable and the machine
// little-endian, as glTF is. A braced list gives no T to deduce, so such calls name it.
template <class T>
void Append(Bytes& bytes, const std::vector<T>& values) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(values.data());
    bytes.insert(bytes.end(), first, first + values.size() * sizeof(T));
}

/// A root at x = 1, whose child is a triangle that faces +z and turns a quarter about y in 2 s. `from` in the JSON
/// is replaced by `to`.
Bytes TriangleFile(const std::string& from = {}, const std::string& to = {}) {
    // The accessors below count on this order: positions at byte 0, indices at 36, texture
    // coordinates at 48, times at 72, rotations at 80, and the PNG from 112. Positions serve as
    // colours too, which makes vertex 1 red.
    Bytes data;
    Append<float>(data, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    Append<std::uint32_t>(data, {0, 1, 2});
    Append<float>(data, {0.5f, 0.25f, 0.5f, 0.25f, 0.5f, 0.25f});
    Append<float>(data, {0, 2, 0, 0, 0, 1, 0, 0.70711f, 0, 0.70711f});
    Append(data, EncodePng(TwoRows()));
    // Pads the PNG's view to its 144 bytes; a longer image would be cut here.
    data.resize(256);
    std::string json = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [1]}],
        "nodes": [{"name": "leaf", "mesh": 0}, {"name": "root", "translation": [1, 0, 0], "children": [0]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "COLOR_0": 0, "TEXCOORD_0": 2}, "indices": 1, "material": 0,
                                    "extras": {"lods": [{"indices": 1, "error": 0.5}]}}]}],
        "materials": [{"extras": {"subpartTexture": 0}}], "textures": [{"source": 0}],
        "images": [{"bufferView": 1, "mimeType": "image/png"}],
        "animations": [{"channels": [{"sampler": 0, "target": {"node": 0, "path": "rotation"}}], "samplers": [{"input": 3, "output": 4}]}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                      {"bufferView": 0, "byteOffset": 36, "componentType": 5125, "count": 3, "type": "SCALAR"},
                      {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "count": 3, "type": "VEC2"},
                      {"bufferView": 0, "byteOffset": 72, "componentType": 5126, "count": 2, "type": "SCALAR"},
                      {"bufferView": 0, "byteOffset": 80, "componentType": 5126, "count": 2, "type": "VEC4"}],
        "bufferViews": [{"buffer": 0, "byteLength": 112}, {"buffer": 0, "byteOffset": 112, "byteLength": 144}],
        "buffers": [{"byteLength": 256}]})";
    // Replaces the first match only. A text that is not there makes replace throw
    // std::out_of_range, so an edit that no longer fits the JSON cannot pass unnoticed.
    json.replace(json.find(from), from.size(), to);
    // Chunks have to end on a multiple of four bytes, and JSON is padded with spaces: 1001 becomes
    // 1004.
    json.resize((json.size() + 3) / 4 * 4, ' ');

    Bytes file;
    const auto jsonSize = std::uint32_t(json.size());
    // The 28 bytes are the 12 of the file header and 8 for the header of each of the two chunks.
    Append<std::uint32_t>(file, {0x46546c67, 2, 28 + jsonSize + 256, jsonSize, 0x4e4f534a});
    file.insert(file.end(), json.begin(), json.end());
    Append<std::uint32_t>(file, {256, 0x004e4942});
    Append(file, data);
    return file;
}

class ModelTest : public WorldTest {
protected:
    const Path path = dataFolder / "triangle.glb";
};

TEST_F(ModelTest, BecomesANodeTreeInTheEnginesSpace) {
    ReplaceFile(path, TriangleFile());
    Node& root = Instantiate("Copy", [&](Node& node) { ReadModel(path).Build(node); });
    EXPECT_THAT(root.Position(), Near(Vec3(-1, 0, 0)));
    Node& leaf = *root.FindChild("leaf");
    const MeshData& mesh = leaf.Get<Renderer>()->GetMesh()->Data();
    EXPECT_THAT(mesh.positions[1], Near(Vec3(-1, 0, 0)));
    // The file has no normals, so this one comes from the winding.
    EXPECT_THAT(mesh.normals[0], Near(Direction::Forward)) << "The winding is turned with the space";
    EXPECT_EQ(mesh.colors[1], Color32::From(Colors::Red));
    EXPECT_EQ(mesh.lods.at(0).indices, mesh.indices);
    // glTF counts v from the top, so 0.25 falls in the upper, blue row.
    EXPECT_EQ(leaf.Get<Renderer>()->SharedMaterial()->GetTexture("_SubPartTex")->PixelAt(mesh.uvs[0]).b, 255);

    // In the file the triangle turns to face +x.
    root.Get<Animator>()->Seek(0.5f);
    // Half of the 2 s turns it by 45 degrees, toward (1, 0, 1) in the file and (-1, 0, 1) once
    // mirrored.
    EXPECT_THAT(leaf.Forward(), Near(Normalized(Vec3(-1, 0, 1))));
}

TEST_F(ModelTest, ADamagedFileFailsByName) {
    const Bytes whole = TriangleFile();
    std::vector<Bytes> damaged;
    // Cuts inside the 12-byte header, before the JSON, within it, and one byte short of the end.
    for (const std::size_t size : {0, 11, 20, 500, int(whole.size()) - 1})
        damaged.emplace_back(whole.begin(), whole.begin() + size);
    // Holds the same bytes as the file's own buffer, so the last edit points at good data and has
    // to fail for reaching outside the file.
    ReplaceFile(dataFolder / "other.bin", Bytes(whole.end() - 256, whole.end()));
    // The huge count is 2^62 + 1: times 12 bytes it wraps in 64 bits to 12, which would seem to
    // fit. A count of 2 leaves index 2 without a vertex, offset 12 reads the float 1 as an index,
    // 112 + 145 passes the buffer's 256 bytes, and a root that is its own child makes a cycle.
    const std::pair<std::string, std::string> edits[] = {
        {R"("count": 3, "type": "VEC3")", R"("count": 4611686018427387905, "type": "VEC3")"},
        {R"("count": 3, "type": "VEC3")", R"("count": 2, "type": "VEC3")"},
        {R"("byteOffset": 36)", R"("byteOffset": 12)"},
        {R"("byteLength": 144)", R"("byteLength": 145)"},
        {R"("byteLength": 144)", R"("byteLength": 50)"},
        {R"("children": [0])", R"("children": [1])"},
        {R"("POSITION": 0)", R"("POSITION": 99999999)"},
        {R"("indices": 1, "material")", R"("indices": 99999999, "material")"},
        {R"({"bufferView": 0, "byteOffset": 36)", R"({"bufferView": 99999999, "byteOffset": 36)"},
        {R"("input": 3)", R"("input": 0)"},
        {R"([{"byteLength": 256)", R"([{"uri": ")" + (dataFolder / "other.bin").string() + R"(", "byteLength": 256)"}};
    for (const auto& [from, to] : edits) damaged.push_back(TriangleFile(from, to));
    for (const Bytes& bytes : damaged) {
        ReplaceFile(path, bytes);
        EXPECT_THAT([&] { ReadModel(path); }, ThrowsMessage<FileError>(HasSubstr("triangle.glb")))
            << &bytes - damaged.data();
    }
}

TEST_F(ModelTest, TheLibrarySharesALoadUntilItsReleaseAndRetriesAFailure) {
    ModelLibrary library;
    // There is no file yet. The same name loads below, so a failure must not be remembered.
    EXPECT_THROW(Await(library.Load("triangle", path)), FileError);

    ReplaceFile(path, TriangleFile());
    const auto prepared = std::make_shared<std::atomic<int>>();
    const auto load = [&] { return library.Load("triangle", path, [prepared](const Mesh&) { ++*prepared; }); };
    // Weak, so that the test itself does not keep the model alive; the block ends the two loads
    // for the same reason.
    std::weak_ptr<const Model> model;
    {
        const auto first = load(), second = load();
        EXPECT_FALSE(first.IsCompleted());
        model = Await(first);
        EXPECT_EQ(Await(second), model.lock());
        // Another name for the same path shares the model, and releasing that name leaves
        // "triangle" in place.
        EXPECT_EQ(Await(library.Load("the same file", path)), model.lock());
        EXPECT_TRUE(library.Release("the same file"));
    }
    EXPECT_EQ(*prepared, 1);
    EXPECT_TRUE(library.Release("triangle"));
    EXPECT_FALSE(library.Release("triangle"));
    RunFrames();
    EXPECT_TRUE(model.expired());
}

TEST(Png, RoundTripsAndFailsByNameWhenDamaged) {
    const Bytes png = EncodePng(TwoRows(), PngChannels::Rgba);
    EXPECT_EQ(DecodePng(png, "").pixels, TwoRows().pixels);
    // Without PngChannels::Rgba the alpha of 128 is not kept, and the row comes back as plain red.
    EXPECT_EQ(DecodePng(EncodePng(TwoRows()), "").At(0, 0), Color32::From(Colors::Red));
    for (const std::size_t size : {0, 8, 30, 50})
        EXPECT_THAT([&] { DecodePng(std::span(png).first(size), "slot.png"); },
                    ThrowsMessage<FileError>(HasSubstr("slot.png")));
    // One flipped bit in whichever byte, be it signature, length, data or checksum, has to be
    // noticed.
    for (std::size_t at = 0; at < png.size(); ++at) {
        Bytes flipped = png;
        flipped[at] ^= 4;
        EXPECT_THROW(DecodePng(flipped, "slot.png"), FileError) << at;
    }
}

} // namespace
} // namespace Testing
