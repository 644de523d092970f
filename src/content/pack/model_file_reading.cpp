/*
 * Reads a glTF binary into a ModelFile and looks up colours in its palette. GlbReader parses the
 * bytes, then walks the first scene depth-first, turning local coordinates into model space as it
 * goes. All geometry passes through Elements and View, which check ranges before anything is
 * copied. A failed check throws, and ModelFile::Read turns that into a FileError that names the
 * file.
 */
#include "content/pack/model_file.h"
#include "engine/assets/png.h"

#include <glm/gtc/type_precision.hpp>
#include <tiny_gltf.h>

#include <cstring>
#include <span>

namespace Content {
namespace {

// Mirrors the x axis between glTF's frame and the pack's. A mirror turns triangles inside out, so
// TrianglesOf has to reverse their winding to match.
Vec3 FromGltf(Vec3 vector) {
    return {-vector.x, vector.y, vector.z};
}

void Require(bool holds, const char* problem) {
    if (!holds) throw std::runtime_error(problem);
}

// Good for one file and one call of Read, which moves the result out.
class GlbReader {
public:
    explicit GlbReader(const Engine::Bytes& bytes) {
        tinygltf::TinyGLTF gltf;
        // Only the palette is wanted, and it is decoded below.
        gltf.SetImageLoader([](tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int,
                               void*) { return true; },
                            nullptr);
        std::string error, warning;
        Require(!bytes.empty(), "it is empty");
        // The parser may report several lines; the first is enough for the message.
        if (!gltf.LoadBinaryFromMemory(&_model, &error, &warning, bytes.data(), unsigned(bytes.size())))
            throw std::runtime_error(error.substr(0, error.find('\n')));
    }

    ModelFile Read(const Engine::Path& source) {
        Require(!_model.scenes.empty(), "it has no scene");
        for (const int root : _model.scenes[0].nodes) ReadNode(root, -1);
        _file.clipCount = _model.animations.size();
        // The palette is looked for in the first material alone. A bad index on the way makes `at`
        // throw, which counts as a malformed file.
        if (!_model.materials.empty() && _model.materials[0].extras.Has("subpartTexture")) {
            const auto& texture = _model.textures.at(_model.materials[0].extras.Get("subpartTexture").GetNumberAsInt());
            _file.subpartPalette = Engine::DecodePng(View(_model.images.at(texture.source).bufferView), source);
        }
        return std::move(_file);
    }

private:
    // The span points into `_model`, so it must not outlive the reader. An index that glTF leaves
    // out is -1 here, which `at` refuses.
    std::span<const std::uint8_t> View(int index) const {
        const auto& view = _model.bufferViews.at(index);
        const auto& data = _model.buffers.at(view.buffer).data;
        // The offset is tested first so that the subtraction cannot wrap: with 100 bytes, offset
        // 90 and length 20, the test is 20 <= 10 and fails.
        Require(view.byteOffset <= data.size() && view.byteLength <= data.size() - view.byteOffset,
                "a buffer is too short");
        return std::span(data).subspan(view.byteOffset, view.byteLength);
    }

    template <class T>
    std::vector<T> Elements(int index) const {
        const auto& accessor = _model.accessors.at(index);
        const auto bytes = View(accessor.bufferView);
        // The bytes of one element, such as 3 components of 4 bytes, or 12, for a Vec3.
        const int size =
            tinygltf::GetComponentSizeInBytes(accessor.componentType) * tinygltf::GetNumComponentsInType(accessor.type);
        Require(size == sizeof(T), "an accessor has an unexpected type");
        // A stride of 0 means that the elements are tightly packed.
        const std::size_t stride = std::max(_model.bufferViews[accessor.bufferView].byteStride, sizeof(T));
        // The count must be above 0 before 1 is taken from it. The last element needs no padding
        // behind it: three Vec3 at a stride of 16 take 2 * 16 + 12 = 44 bytes.
        Require(accessor.count > 0 && accessor.count <= bytes.size() && accessor.byteOffset <= bytes.size() &&
                    accessor.byteOffset + (accessor.count - 1) * stride + sizeof(T) <= bytes.size(),
                "an accessor reaches beyond its buffer");
        std::vector<T> elements(accessor.count);
        // Copied bytewise, because an element in the file need not be aligned for T.
        for (std::size_t i = 0; i < elements.size(); ++i)
            std::memcpy(static_cast<void*>(&elements[i]), bytes.data() + accessor.byteOffset + i * stride, sizeof(T));
        return elements;
    }

    template <class Index>
    std::vector<Mesh::Triangle> TrianglesOf(int accessor, std::size_t vertexCount) const {
        const auto indices = Elements<Index>(accessor);
        // Also keeps `i + 2` in range in the loop below.
        Require(indices.size() % 3 == 0, "a triangle is incomplete");
        for (const Index index : indices) Require(index < vertexCount, "a triangle names a missing vertex");
        std::vector<Mesh::Triangle> triangles;
        // The last two corners trade places, 0 1 2 becoming 0 2 1, to make up for the mirroring in
        // FromGltf.
        for (std::size_t i = 0; i < indices.size(); i += 3)
            triangles.push_back({indices[i], indices[i + 2], indices[i + 1]});
        return triangles;
    }

    // Index must be as wide as the stored indices, because Elements compares sizes.
    Surface::Level ReadLevel(int accessor, std::size_t vertexCount, float error) const {
        switch (_model.accessors.at(accessor).componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return {TrianglesOf<std::uint8_t>(accessor, vertexCount), error};
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return {TrianglesOf<std::uint16_t>(accessor, vertexCount), error};
        default: return {TrianglesOf<std::uint32_t>(accessor, vertexCount), error};
        }
    }

    /// Empty if the primitive lacks the attribute.
    template <class T>
    std::vector<T> Attribute(const tinygltf::Primitive& primitive, const char* name) const {
        const auto found = primitive.attributes.find(name);
        if (found == primitive.attributes.end()) return {};
        auto values = Elements<T>(found->second);
        // Keeps the vertex arrays parallel. `at` also refuses a primitive that has other
        // attributes but no positions.
        Require(values.size() == _model.accessors.at(primitive.attributes.at("POSITION")).count,
                "attributes differ in length");
        return values;
    }

    /// Empty unless they are in the form that packs are written in.
    std::vector<Vec3> ReadColors(const tinygltf::Primitive& primitive) const {
        const auto found = primitive.attributes.find("COLOR_0");
        if (found == primitive.attributes.end()) return {};
        const auto& accessor = _model.accessors.at(found->second);
        if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT || accessor.type != TINYGLTF_TYPE_VEC4)
            return {};
        std::vector<Vec3> colors;
        // Alpha is dropped and the range becomes 0 to 1, so 13107 gives 0.2.
        for (const glm::u16vec4 color : Attribute<glm::u16vec4>(primitive, "COLOR_0"))
            colors.push_back(Vec3(color) / 65535.f);
        return colors;
    }

    // Vertices are stored relative to their node, so the pivot is added after mirroring. A
    // primitive without positions ends up with a count of 0, which no index can satisfy, and is
    // refused.
    Surface ReadSurface(const tinygltf::Primitive& primitive, Vec3 pivot) const {
        Surface surface;
        for (const Vec3 position : Attribute<Vec3>(primitive, "POSITION")) {
            Require(Engine::IsFinite(position), "a position is not a number");
            surface.positions.push_back(FromGltf(position) + pivot);
        }
        for (const Vec3 normal : Attribute<Vec3>(primitive, "NORMAL")) surface.normals.push_back(FromGltf(normal));
        surface.colors = ReadColors(primitive);
        surface.uvs = Attribute<Vec2>(primitive, "TEXCOORD_0");

        const std::size_t count = surface.positions.size();
        // Attribute returns either nothing or one value per vertex, so these lines fill a missing
        // array with a default and leave a present one alone. Texture coordinates may stay empty.
        surface.normals.resize(count, Engine::Direction::Up);
        surface.colors.resize(count, Vec3(1));
        // Level 0 is the full mesh, with no error. The coarser levels from "lods" bring only their
        // own indices and share these vertices, so they are checked against the same count.
        surface.levels.push_back(ReadLevel(primitive.indices, count, 0));
        if (!primitive.extras.Has("lods")) return surface;
        const auto& lods = primitive.extras.Get("lods");
        for (int i = 0; i < int(lods.ArrayLen()); ++i) {
            const auto& lod = lods.Get(i);
            Require(lod.Has("indices") && lod.Has("error"), "a level of detail is incomplete");
            surface.levels.push_back(
                ReadLevel(lod.Get("indices").GetNumberAsInt(), count, float(lod.Get("error").GetNumberAsDouble())));
        }
        return surface;
    }

    void ReadNode(int index, int parent) {
        // Stops a loop among the children, which would otherwise recurse forever: in a file of 3
        // nodes, a fourth visit is refused.
        Require(_file.nodes.size() < _model.nodes.size(), "its nodes do not form a tree");
        const tinygltf::Node& source = _model.nodes.at(index);
        ModelFile::Node node{.name = source.name, .parent = parent};
        // Adds up translations only. A parent at x = 1 and a child translated by 2 in the file put
        // the child at 1 - 2 = -1. Rotation, scale and matrix are not applied, merely flagged
        // below.
        if (parent >= 0) node.position = _file.nodes[parent].position;
        if (const auto& t = source.translation; t.size() == 3) node.position += FromGltf(Vec3(t[0], t[1], t[2]));
        // A rotation or scale that is written out but changes nothing does not count, whereas any
        // matrix does.
        node.isTurnedOrScaled = !source.matrix.empty() ||
                                (!source.rotation.empty() && source.rotation != std::vector{0., 0., 0., 1.}) ||
                                (!source.scale.empty() && source.scale != std::vector{1., 1., 1.});
        // Needs the node's final position, so it comes after the translation.
        if (source.mesh >= 0)
            node.surface =
                std::make_shared<Surface>(ReadSurface(_model.meshes.at(source.mesh).primitives.at(0), node.position));
        // Children refer to their parent by index, since a reference into `nodes` could dangle as
        // the recursion makes the vector grow.
        const int self = int(_file.nodes.size());
        _file.nodes.push_back(std::move(node));
        for (const int child : source.children) ReadNode(child, self);
    }

    tinygltf::Model _model;
    ModelFile _file;
};

} // namespace

ModelFile ModelFile::Read(const Engine::Path& path) {
    // Outside the `try`, so a file that cannot be read is not reported as a bad glTF binary.
    const Engine::Bytes bytes = Engine::ReadBytes(path);
    try {
        return GlbReader(bytes).Read(path);
    } catch (const std::exception& error) {
        throw Engine::FileError(path, std::string("is not a usable glTF binary: ") + error.what());
    }
}

Engine::Color32 ModelFile::SubpartTexel(Vec2 uv) const {
    const Engine::Image& palette = subpartPalette.value();
    // With 4 texels, 0.5 gives texel 2, and 1 is held at 3 instead of reaching 4. Negative
    // coordinates and NaN fail the comparison and give 0.
    const auto texel = [](float coordinate, int size) {
        return coordinate > 0 ? int(std::min(coordinate * size, size - 1.f)) : 0;
    };
    // Rows are counted from the other end: in a palette 4 high, v = 0 reads row 3.
    return palette.At(texel(uv.x, palette.width), palette.height - 1 - texel(uv.y, palette.height));
}

} // namespace Content
