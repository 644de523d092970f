/*
 * Turns a ModelFile into the bytes of a binary glTF file. The writer's constructor builds the
 * whole glTF document in memory, the material first and then the nodes in their given order, and
 * Finish serializes it. Vertices, indices, key times and the palette image share buffer 0; the
 * parts of the document refer to each other by index. Geometry and animation are mirrored in x on
 * the way.
 */
#include "content/pack/model_file.h"
#include "engine/assets/png.h"

#include <glm/gtc/type_precision.hpp>
#include <tiny_gltf.h>

#include <span>
#include <sstream>

namespace Content {
namespace {

using tinygltf::Value;

/// glTF is right-handed.
Vec3 ToGltf(Vec3 vector) {
    // Negating one axis mirrors space, so two other places have to match this one: AddIndicesAs
    // swaps two corners of each triangle, and AddChannels negates y and z of the rotations.
    return {-vector.x, vector.y, vector.z};
}

template <class T, class Convert>
auto Converted(const std::vector<T>& values, Convert convert) {
    std::vector<std::invoke_result_t<Convert, T>> converted;
    converted.reserve(values.size());
    for (const T& value : values) converted.push_back(convert(value));
    return converted;
}

class GlbWriter {
public:
    explicit GlbWriter(const ModelFile& file) : _file(file) {
        _model.asset.generator = "Osmira";
        _model.buffers.emplace_back();
        _model.scenes.emplace_back();
        _model.defaultScene = 0;
        AddMaterial();
        // Parents have to come before their children in the list, since AddNode looks up the
        // parent's glTF node with at(), which throws if it has not been added yet.
        for (const auto& node : file.nodes) AddNode(node);
        // glTF does not allow an empty buffer, so it goes if no surface, key or palette put data
        // into it. Until here AddView relies on it being there.
        if (_model.buffers[0].data.empty()) _model.buffers.clear();
    }

    Engine::Bytes Finish() {
        std::ostringstream stream;
        tinygltf::TinyGLTF gltf;
        // The only image is PNG data that already lies in the buffer, so there is nothing for an
        // image writer to do.
        gltf.SetImageWriter(nullptr, nullptr);
        if (!gltf.WriteGltfSceneToStream(&_model, stream, false, true))
            throw std::runtime_error("A model could not be encoded");
        const auto text = stream.view();
        return {text.begin(), text.end()};
    }

private:
    // Copies the memory of the values as it is, so T must be tightly packed and laid out as glTF
    // expects. A target of 0 is for data that is neither vertex attributes nor indices.
    template <class T>
    int AddView(const std::vector<T>& values, int target = 0) {
        auto& data = _model.buffers[0].data;
        // An accessor's offset must be a multiple of its component size, which is 4 at most here.
        // With 10 bytes stored, (10 + 3) / 4 * 4 = 12, so two zero bytes are added first.
        data.resize((data.size() + 3) / 4 * 4);
        auto& view = _model.bufferViews.emplace_back();
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = values.size() * sizeof(T);
        view.target = target;
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);
        return int(_model.bufferViews.size()) - 1;
    }

    // The type and component type must describe T, as nothing checks them against it.
    template <class T>
    int AddAccessor(const std::vector<T>& values, int type, int componentType, int target = 0) {
        auto& accessor = _model.accessors.emplace_back();
        accessor.bufferView = AddView(values, target);
        accessor.count = values.size();
        accessor.type = type;
        accessor.componentType = componentType;
        return int(_model.accessors.size()) - 1;
    }

    template <class T>
    int AddFloats(const std::vector<T>& values, int type, int target = TINYGLTF_TARGET_ARRAY_BUFFER) {
        return AddAccessor(values, type, TINYGLTF_COMPONENT_TYPE_FLOAT, target);
    }

    template <class Index>
    int AddIndicesAs(const Surface::Level& level, int componentType) {
        std::vector<Index> indices;
        // The last two corners trade places because mirrored positions reverse the winding:
        // triangle (0, 1, 2) is written as 0, 2, 1.
        for (const auto& [a, b, c] : level.triangles) indices.insert(indices.end(), {Index(a), Index(c), Index(b)});
        return AddAccessor(indices, TINYGLTF_TYPE_SCALAR, componentType, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    }

    int AddIndices(const Surface& surface, const Surface::Level& level) {
        // Short indices must stay below 0xFFFF, which glTF reserves for primitive restart. With
        // 65534 vertices the highest index is 65533 and 16 bits are used; from 65535 vertices on
        // it is 32 bits. The count is the surface's, so all its levels use the same width.
        return surface.positions.size() < 0xFFFF
                   ? AddIndicesAs<std::uint16_t>(level, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)
                   : AddIndicesAs<std::uint32_t>(level, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
    }

    // Vertices are stored relative to the node's position, which AddNode puts into the node
    // translations instead.
    int AddPositions(const Surface& surface, Vec3 pivot) {
        const auto positions =
            Converted(surface.positions, [pivot](Vec3 position) { return ToGltf(position - pivot); });
        // glTF requires the limits of positions. They are taken after the conversion, as mirroring
        // swaps them: x from 1 to 3 becomes -3 to -1.
        const Bounds bounds = BoundsOf(positions);
        const int accessor = AddFloats(positions, TINYGLTF_TYPE_VEC3);
        _model.accessors[accessor].minValues = {bounds.min.x, bounds.min.y, bounds.min.z};
        _model.accessors[accessor].maxValues = {bounds.max.x, bounds.max.y, bounds.max.z};
        return accessor;
    }

    int AddColors(const Surface& surface) {
        const auto colors = Converted(surface.colors, [](Vec3 color) {
            // The conversion to integers truncates, so adding 0.5 rounds: 0.5 gives 32768, and 1
            // gives 65535.5, cut to 65535. The opaque alpha also makes an element 8 bytes long,
            // which keeps the 4-byte alignment of vertex attributes.
            return glm::u16vec4(glm::clamp(color, 0.f, 1.f) * 65535.f + 0.5f, 65535);
        });
        const int accessor = AddAccessor(colors, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                         TINYGLTF_TARGET_ARRAY_BUFFER);
        _model.accessors[accessor].normalized = true;
        return accessor;
    }

    int AddMesh(const ModelFile::Node& node) {
        const Surface& surface = *node.surface;
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = 0;
        primitive.attributes["POSITION"] = AddPositions(surface, node.position);
        primitive.attributes["NORMAL"] = AddFloats(Converted(surface.normals, ToGltf), TINYGLTF_TYPE_VEC3);
        primitive.attributes["COLOR_0"] = AddColors(surface);
        if (_file.subpartPalette) primitive.attributes["TEXCOORD_0"] = AddFloats(surface.uvs, TINYGLTF_TYPE_VEC2);
        primitive.indices = AddIndices(surface, surface.levels.at(0));

        Value::Array lods;
        // Further levels reuse the vertices of the first, so each is just an index accessor and
        // its error. Skipping one level is valid because at(0) above has thrown if there was none.
        for (const auto& level : std::span(surface.levels).subspan(1))
            lods.emplace_back(
                Value::Object{{"indices", Value(AddIndices(surface, level))}, {"error", Value(double(level.error))}});
        if (!lods.empty()) primitive.extras = Value(Value::Object{{"lods", Value(lods)}});

        auto& mesh = _model.meshes.emplace_back();
        mesh.name = node.name;
        mesh.primitives.push_back(std::move(primitive));
        return int(_model.meshes.size()) - 1;
    }

    void AddNode(const ModelFile::Node& source) {
        const int index = int(_model.nodes.size());
        // Source positions share one space, while glTF translations are relative to the parent: a
        // node at x = 5 under a parent at x = 3 gets 2, mirrored to -2. A negative parent marks a
        // root.
        const Vec3 local = source.position - (source.parent < 0 ? Vec3() : _file.nodes.at(source.parent).position);
        tinygltf::Node node;
        node.name = source.name;
        const Vec3 translation = ToGltf(local);
        node.translation = {translation.x, translation.y, translation.z};
        if (source.surface) node.mesh = AddMesh(source);
        _model.nodes.push_back(std::move(node));
        (source.parent < 0 ? _model.scenes[0].nodes : _model.nodes.at(source.parent).children).push_back(index);
        if (!source.keys.empty()) AddChannels(index, local, source.keys);
    }

    // The keys must be in order of time and not empty, since the first and last give the limits of
    // the time accessor. Both channels share that accessor.
    void AddChannels(int node, Vec3 rest, const std::vector<AnimationJoint::Key>& keys) {
        const int times = AddFloats(Converted(keys, [](const auto& key) { return key.time; }), TINYGLTF_TYPE_SCALAR, 0);
        _model.accessors[times].minValues = {keys.front().time};
        _model.accessors[times].maxValues = {keys.back().time};

        // All animated nodes add to a single clip, which the first of them creates.
        if (_model.animations.empty()) _model.animations.emplace_back().name = _file.nodes[0].name;
        auto& clip = _model.animations[0];
        const auto addChannel = [&](const char* path, int values) {
            auto& channel = clip.channels.emplace_back();
            channel.sampler = int(clip.samplers.size());
            channel.target_node = node;
            channel.target_path = path;
            auto& sampler = clip.samplers.emplace_back();
            sampler.input = times;
            sampler.output = values;
        };
        const auto rotation = [](const auto& key) {
            // Mirroring x keeps the turn about x and reverses those about y and z.
            return Engine::Vec4(key.rotation.x, -key.rotation.y, -key.rotation.z, key.rotation.w);
        };
        addChannel("rotation", AddFloats(Converted(keys, rotation), TINYGLTF_TYPE_VEC4, 0));
        // A channel replaces the node's translation rather than adding to it, so the rest position
        // has to be included.
        const auto translation = [rest](const auto& key) { return ToGltf(rest + key.offset); };
        addChannel("translation", AddFloats(Converted(keys, translation), TINYGLTF_TYPE_VEC3, 0));
    }

    void AddMaterial() {
        auto& material = _model.materials.emplace_back();
        material.name = "Tissue";
        material.pbrMetallicRoughness.metallicFactor = 0;
        material.pbrMetallicRoughness.roughnessFactor = 0.55;
        if (!_file.subpartPalette) return;

        auto& image = _model.images.emplace_back();
        image.name = "Subparts";
        image.mimeType = "image/png";
        image.bufferView = AddView(Engine::EncodePng(*_file.subpartPalette));
        auto& sampler = _model.samplers.emplace_back();
        // Filtering would blend neighbouring palette colours into ones that belong to no subpart.
        sampler.minFilter = sampler.magFilter = TINYGLTF_TEXTURE_FILTER_NEAREST;
        auto& texture = _model.textures.emplace_back();
        texture.source = texture.sampler = 0;
        // Kept in the extras and not in a standard texture slot, so an ordinary glTF renderer does
        // not draw the palette.
        material.extras = Value(Value::Object{{"subpartTexture", Value(0)}});
    }

    const ModelFile& _file;
    tinygltf::Model _model;
};

} // namespace

Engine::Bytes ModelFile::ToGlb() const {
    return GlbWriter(*this).Finish();
}

} // namespace Content
