/*
 * Parses the bytes of a glTF file once, in the constructor, and afterwards copies numbers out of
 * its buffers on request. `Vectors` and `Indices` ask `ElementsOf` for a checked range, which
 * takes its bytes from `BufferView`, and both look up the file's own indices with `At`.
 * `WithComponentType` turns the stored type code into a C++ type for the copying loops, so each
 * loop is written once for the types it accepts.
 */
#include "engine/assets/backend/gltf_file.h"

#include <cstring>
#include <limits>

namespace Engine::Backend {
namespace {

// Copies with `memcpy` because an element may start at any byte offset, where reading through a
// `T*` would be undefined. `component` counts values of `T`, not bytes.
template <class T>
T Load(const std::uint8_t* at, int component = 0) {
    T value;
    std::memcpy(&value, at + component * sizeof(T), sizeof(T));
    return value;
}

/// Calls `visit` with a value of the accessor's component type.
template <class Visit>
void WithComponentType(int type, Visit visit) {
    // Only the type of the value passed on matters to the visitors; its zero is ignored.
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return visit(std::int8_t());
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return visit(std::uint8_t());
    case TINYGLTF_COMPONENT_TYPE_SHORT: return visit(std::int16_t());
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return visit(std::uint16_t());
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return visit(std::uint32_t());
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return visit(float());
    default: throw std::invalid_argument("an accessor has an unknown component type");
    }
}

/// The parser trusts these lengths further than it should.
void CheckChunks(const Bytes& bytes) {
    constexpr std::size_t HeaderSize = 12, ChunkHeaderSize = 8;
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), "glTF", 4) != 0)
        throw std::invalid_argument("it is not binary glTF");
    // Hops from chunk to chunk and must land exactly on the end. With chunks of 20 and 40 bytes,
    // `at` goes 12, 40, 88, so the file and the length in its header must both be 88.
    std::size_t at = HeaderSize;
    while (at + ChunkHeaderSize <= bytes.size()) at += ChunkHeaderSize + Load<std::uint32_t>(&bytes[at]);
    if (at != bytes.size() || Load<std::uint32_t>(&bytes[8]) != bytes.size())
        throw std::invalid_argument("it is cut short or has a wrong length");
}

} // namespace

GltfFile::GltfFile(const Bytes& bytes) {
    CheckChunks(bytes);
    tinygltf::TinyGLTF parser;
    // Images are decoded later, from checked buffer views; and a model may not make us open other files.
    parser.SetImageLoader([](auto...) { return true; }, nullptr);
    parser.SetFsCallbacks({.FileExists = [](const std::string&, void*) { return false; },
                           .ExpandFilePath = [](const std::string& path, void*) { return path; },
                           .ReadWholeFile = [](Bytes*, std::string*, const std::string&, void*) { return false; }});
    std::string error, warning;
    // Only the first line of the parser's message is kept; without a line break, `find` gives
    // `npos` and the whole text is taken.
    if (!parser.LoadBinaryFromMemory(&_model, &error, &warning, bytes.data(), unsigned(bytes.size())))
        throw std::invalid_argument(error.substr(0, error.find('\n')));
    if (!_model.extensionsRequired.empty())
        throw std::invalid_argument("it needs the extension " + _model.extensionsRequired[0]);
}

std::span<const std::uint8_t> GltfFile::BufferView(int view) const {
    const auto& range = At(_model.bufferViews, view);
    const std::span bytes = At(_model.buffers, range.buffer).data;
    // Subtracting after the first test cannot wrap around, whereas offset plus length could
    // overflow and pass.
    if (range.byteOffset > bytes.size() || range.byteLength > bytes.size() - range.byteOffset)
        throw std::invalid_argument("a buffer view reaches beyond its buffer");
    return bytes.subspan(range.byteOffset, range.byteLength);
}

GltfFile::Elements GltfFile::ElementsOf(int index) const {
    const auto& accessor = At(_model.accessors, index);
    const int components = tinygltf::GetNumComponentsInType(accessor.type);
    if (accessor.sparse.isSparse || components < 1 || components > 4)
        throw std::invalid_argument("an accessor is sparse or holds matrices");
    std::size_t size = 0;
    WithComponentType(accessor.componentType, [&](auto component) { size = sizeof component * components; });

    const auto bytes = BufferView(accessor.bufferView);
    // A stride of 0 means tightly packed elements, so the element's own size takes over.
    const std::size_t stride = std::max(At(_model.bufferViews, accessor.bufferView).byteStride, size);
    // The last element needs only its own size, not a full stride: three elements of 12 bytes with
    // a stride of 32 need 2 * 32 + 12 = 76 bytes. An empty accessor is refused, so callers can
    // count on at least one element.
    if (accessor.count == 0 || accessor.count > bytes.size() || accessor.byteOffset > bytes.size() ||
        (accessor.count - 1) * stride + size > bytes.size() - accessor.byteOffset)
        throw std::invalid_argument("an accessor reaches beyond its buffer view");
    return {&bytes[accessor.byteOffset], accessor.count, stride, components, accessor.componentType};
}

std::vector<Vec4> GltfFile::Vectors(int accessor) const {
    const Elements elements = ElementsOf(accessor);
    std::vector<Vec4> vectors(elements.count, Vec4(0, 0, 0, 1));
    WithComponentType(elements.componentType, [&]<class T>(T) {
        // An unsigned byte of 51 becomes 51 / 255 = 0.2, while floats are divided by 1 and stay as
        // they are.
        constexpr float Unit = std::is_integral_v<T> ? float(std::numeric_limits<T>::max()) : 1.f;
        for (std::size_t i = 0; i < elements.count; ++i) {
            for (int component = 0; component < elements.components; ++component) {
                const float value = float(Load<T>(elements.first + i * elements.stride, component)) / Unit;
                if (!std::isfinite(value)) throw std::invalid_argument("a number is not finite");
                vectors[i][component] = value;
            }
        }
    });
    return vectors;
}

std::vector<std::uint32_t> GltfFile::Indices(int accessor) const {
    const Elements elements = ElementsOf(accessor);
    std::vector<std::uint32_t> indices(elements.count);
    WithComponentType(elements.componentType, [&]<class T>(T) {
        // Signed and float types take the throwing branch. Unlike in `Vectors`, the values are not
        // normalised, only widened to 32 bits.
        if constexpr (std::is_unsigned_v<T>)
            for (std::size_t i = 0; i < elements.count; ++i) indices[i] = Load<T>(elements.first + i * elements.stride);
        else
            throw std::invalid_argument("its indices are not whole numbers");
    });
    return indices;
}

} // namespace Engine::Backend
