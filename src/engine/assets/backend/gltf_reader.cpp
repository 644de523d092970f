/*
 * Converts a glTF scene into a `Model`: a flat list of parts that share meshes and materials, and
 * at most one clip. `ReadModel` makes a `GltfReader` for one file and calls `Read`, which walks
 * the node tree, has `ReadPart` make each part, and reads the animation last, because `ReadClip`
 * needs the map from nodes to parts that the walk fills. Handedness, triangle winding, texture
 * direction and colour space are converted along the way. Standard exceptions thrown during this
 * reach the caller as a `FileError`.
 */
#include "engine/animation/animation_clip.h"
#include "engine/assets/backend/gltf_file.h"
#include "engine/assets/model.h"
#include "engine/assets/png.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace Engine {
namespace {

using Backend::GltfFile;

// glTF is right-handed; the engine's x points the other way.
Vec3 Mirrored(Vec3 vector) {
    return {-vector.x, vector.y, vector.z};
}
// Mirroring x keeps turns about x and reverses those about y and z: a quarter turn about y, (0,
// 0.71, 0, 0.71), becomes (0, -0.71, 0, 0.71).
Vec4 MirroredRotation(Vec4 xyzw) {
    return {xyzw.x, -xyzw.y, -xyzw.z, xyzw.w};
}

/// glTF's colours are linear.
Color32 ToSrgb(Vec4 linear) {
    constexpr int Steps = 8191;
    // Built on first use and then shared, so that converting many vertex colours costs lookups and
    // not a `pow` per channel. The language makes this initialisation happen once even if several
    // threads arrive together.
    static const auto table = [] {
        std::array<std::uint8_t, Steps + 1> bytes{};
        for (int i = 0; i <= Steps; ++i) {
            const float value = float(i) / Steps;
            bytes[i] = std::uint8_t(
                255 * (value <= 0.0031308f ? 12.92f * value : 1.055f * std::pow(value, 1 / 2.4f) - 0.055f) + 0.5f);
        }
        return bytes;
    }();
    // Rounds to the nearest step: 0.5 gives entry 4096, which holds 188. Alpha skips the table
    // since it is not gamma encoded, and is cut rather than rounded, so 0.5 gives 127.
    const auto channel = [](float value) { return table[int(Clamp01(value) * Steps + 0.5f)]; };
    return {channel(linear.r), channel(linear.g), channel(linear.b), std::uint8_t(Clamp01(linear.a) * 255)};
}

// Keeps the default for each number that is absent, so an empty list gives `vector` unchanged.
Vec4 VectorOr(const std::vector<double>& numbers, Vec4 vector) {
    for (int i = 0; i < 4 && i < std::ssize(numbers); ++i) vector[i] = float(numbers[i]);
    return vector;
}

/// The member of an object of extras, or a value that is nothing.
const tinygltf::Value& Extra(const tinygltf::Value& extras, const std::string& key) {
    // Static, because the function returns a reference that must outlive the call.
    static const tinygltf::Value nothing;
    return extras.Has(key) ? extras.Get(key) : nothing;
}

class GltfReader {
public:
    explicit GltfReader(const Path& path) : _path(path), _file(ReadBytes(path)) {}

    Model Read() {
        // `defaultScene` is negative if the file names none, and then the first scene is taken.
        const std::vector<int>& roots = GltfFile::At(_file->scenes, std::max(_file->defaultScene, 0)).nodes;
        // A model needs a single first part. With no root or several, one named after the file is
        // put at index 0 and the roots become its children; a lone root is itself the first part.
        if (roots.size() != 1) _model.parts.push_back({.name = _path.stem()});
        // Breadth first and without recursion, so parents come first and no depth overflows the stack.
        std::vector<std::pair<int, std::optional<std::size_t>>> waiting;
        for (const int root : roots)
            waiting.emplace_back(root, roots.size() == 1 ? std::nullopt : std::optional<std::size_t>(0));
        // The list grows inside the loop, so it is walked by index and each entry is copied out
        // before anything is appended.
        for (std::size_t next = 0; next < waiting.size(); ++next) {
            const auto [index, parent] = waiting[next];
            const tinygltf::Node& node = GltfFile::At(_file->nodes, index);
            // A node met twice has two parents or lies on a cycle. Refusing it also guarantees
            // that the walk ends.
            if (!_partOfNode.emplace(index, _model.parts.size()).second)
                throw std::invalid_argument("its nodes do not form a tree");
            // The current node has not been added yet, so the size of `parts` is the index it is
            // about to get. This must come before the `push_back`.
            for (const int child : node.children) waiting.emplace_back(child, _model.parts.size());
            _model.parts.push_back(ReadPart(node, parent));
        }
        if (!_file->animations.empty()) _model.clip = ReadClip(_file->animations.front());
        // Moves the result out, so `Read` can be called only once per reader.
        return std::move(_model);
    }

private:
    Model::Part ReadPart(const tinygltf::Node& node, std::optional<std::size_t> parent) {
        const Vec3 position = VectorOr(node.translation, {}), scale = VectorOr(node.scale, Vec4(1));
        const Vec4 rotation = MirroredRotation(VectorOr(node.rotation, {0, 0, 0, 1}));
        if (!node.matrix.empty())
            throw std::invalid_argument("a node has a matrix in place of a position, rotation and scale");
        // The scale is not mirrored: flipping an axis does not change the size along it. `Quat`
        // takes w first, while glTF stores it last.
        Model::Part part{
            node.name, parent, {Mirrored(position), glm::normalize(Quat(rotation.w, Vec3(rotation)))}, scale};
        // Checked after conversion, since a double too large for a float can become infinite.
        if (!IsFinite(position) || !IsFinite(scale) || !IsFinite(part.pose.rotation))
            throw std::invalid_argument("a node's pose is not finite");
        if (node.mesh < 0) return part;

        const auto& primitives = GltfFile::At(_file->meshes, node.mesh).primitives;
        if (primitives.size() != 1)
            throw std::invalid_argument(fmt::format("the mesh of \"{}\" must have exactly one material", node.name));
        // Cached by the file's mesh index, so nodes that use the same mesh share one `Mesh`.
        auto& mesh = _meshes[node.mesh];
        if (!mesh) mesh = std::make_shared<Mesh>(ReadMesh(primitives[0]));
        // Primitives without a material have index -1 and share one default entry under that key.
        auto& material = _materials[primitives[0].material];
        if (!material) material = ReadMaterial(primitives[0].material);
        part.mesh = mesh;
        part.material = material;
        return part;
    }

    std::vector<std::uint32_t> ReadTriangles(int accessor) const {
        std::vector<std::uint32_t> indices = _file.Indices(accessor);
        // Mirroring turns triangles inside out; swapping two corners, so that 0, 1, 2 becomes 0,
        // 2, 1, turns them back.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        return indices;
    }

    MeshData ReadMesh(const tinygltf::Primitive& primitive) const {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES || primitive.indices < 0)
            throw std::invalid_argument("a mesh is not made of indexed triangles");
        // Leaves `values` empty if the primitive lacks the attribute.
        const auto read = [&](const char* attribute, auto& values, auto convert) {
            const auto accessor = primitive.attributes.find(attribute);
            if (accessor == primitive.attributes.end()) return;
            const std::vector<Vec4> vectors = _file.Vectors(accessor->second);
            values.resize(vectors.size());
            std::ranges::transform(vectors, values.begin(), convert);
        };
        MeshData mesh{.indices = ReadTriangles(primitive.indices)};
        read("POSITION", mesh.positions, Mirrored);
        read("NORMAL", mesh.normals, Mirrored);
        // glTF counts v from the top of the image, but `DecodePng` puts the bottom row first, so v
        // = 0 becomes 1.
        read("TEXCOORD_0", mesh.uvs, [](Vec4 uv) { return Vec2(uv.x, 1 - uv.y); });
        read("COLOR_0", mesh.colors, ToSrgb);
        if (mesh.normals.empty()) mesh.RecalculateNormals();

        // Levels bring only their own triangles and index the same vertices as the full mesh.
        // Without the extra, the array length is 0 and no level is added.
        const tinygltf::Value& lods = Extra(primitive.extras, "lods");
        for (std::size_t level = 0; level < lods.ArrayLen(); ++level) {
            const auto &indices = Extra(lods.Get(int(level)), "indices"), &error = Extra(lods.Get(int(level)), "error");
            if (!indices.IsInt() || !error.IsNumber())
                throw std::invalid_argument("a level of detail lacks its indices or its error");
            mesh.lods.push_back({ReadTriangles(indices.GetNumberAsInt()), float(error.GetNumberAsDouble())});
        }
        return mesh;
    }

    std::shared_ptr<Material> ReadMaterial(int index) const {
        if (index < 0) return Material::Lit(Colors::White);
        const tinygltf::Material& source = GltfFile::At(_file->materials, index);
        const auto& surface = source.pbrMetallicRoughness;
        const Color color = ToSrgb(VectorOr(surface.baseColorFactor, Vec4(1))).ToColor();
        // Alpha counts only in the "BLEND" mode; in the others the factor's alpha is replaced by
        // 1.
        auto material = Material::Lit(source.alphaMode == "BLEND" ? color : color.WithAlpha(1));
        material->SetName(source.name);
        // Gloss is the opposite of roughness: 0.3 becomes 0.7.
        material->SetFloat("_Glossiness", Clamp01(1 - float(surface.roughnessFactor)));
        if (surface.baseColorTexture.index >= 0)
            material->SetMainTexture(
                ReadTexture(surface.baseColorTexture.index, TextureFilter::Mipmapped, TextureWrap::Repeat));
        // The extra holds a texture index. Nearest filtering keeps each texel's stored value,
        // where mipmaps would blend neighbours.
        if (const auto& subparts = Extra(source.extras, "subpartTexture"); subparts.IsInt())
            material->SetTexture("_SubPartTex",
                                 ReadTexture(subparts.GetNumberAsInt(), TextureFilter::Nearest, TextureWrap::Clamp));
        return material;
    }

    std::shared_ptr<Texture> ReadTexture(int index, TextureFilter filter, TextureWrap wrap) const {
        // An image outside the file's buffers has no buffer view, and its index of -1 is refused
        // when looked up.
        const tinygltf::Image& image = GltfFile::At(_file->images, GltfFile::At(_file->textures, index).source);
        return std::make_shared<Texture>(DecodePng(_file.BufferView(image.bufferView), _path), filter, wrap);
    }

    std::shared_ptr<AnimationClip> ReadClip(const tinygltf::Animation& animation) const {
        using enum AnimationTrack::Property;
        auto clip = std::make_shared<AnimationClip>(AnimationClip{.name = animation.name});
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            const auto part = _partOfNode.find(channel.target_node);
            // Channels for nodes outside the chosen scene have no part to move, and morph weights
            // have no track property.
            if (part == _partOfNode.end() || channel.target_path == "weights") continue;
            const tinygltf::AnimationSampler& sampler = GltfFile::At(animation.samplers, channel.sampler);
            AnimationTrack track{.node = part->second,
                                 .property = channel.target_path == "rotation" ? Rotation
                                             : channel.target_path == "scale"  ? Scale
                                                                               : Position,
                                 .values = _file.Vectors(sampler.output),
                                 .stepped = sampler.interpolation == "STEP"};
            for (const Vec4& time : _file.Vectors(sampler.input)) track.times.push_back(time.x);
            // Cubic splines store three values for each key, so 2 keys come with 6 values and fail
            // the size test.
            if (track.times.size() != track.values.size() || !std::ranges::is_sorted(track.times))
                throw std::invalid_argument("an animation's keys are not linear or stepped, or are out of order");
            for (Vec4& value : track.values) {
                if (track.property == Position) value.x = -value.x;
                if (track.property == Rotation) value = MirroredRotation(value);
            }
            // The times are sorted and never empty, so the last is the track's end; the clip lasts
            // as long as its longest track.
            clip->length = std::max(clip->length, Seconds(track.times.back()));
            clip->tracks.push_back(std::move(track));
        }
        return clip;
    }

    // Refers to the caller's path, which must outlive the reader.
    const Path& _path;
    GltfFile _file;
    Model _model;
    // From the file's node index to the index in `_model.parts`; it also records which nodes were
    // visited.
    std::map<int, std::size_t> _partOfNode;
    std::map<int, std::shared_ptr<Mesh>> _meshes;
    std::map<int, std::shared_ptr<Material>> _materials;
};

} // namespace

Model ReadModel(const Path& path) {
    try {
        return GltfReader(path).Read();
    } catch (const FileError&) {
        // Already names its file, so it passes unchanged instead of being wrapped by the handler
        // below.
        throw;
    } catch (const std::exception& error) {
        throw FileError(path, fmt::format("is not a usable model: {}", error.what()));
    }
}

} // namespace Engine
