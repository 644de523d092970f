/*
 * Turns geometry renderers into draw calls, one for each range that has a material and indices.
 * Culling comes first, so a mesh is uploaded only once something of it may be seen. The device's
 * copies are kept by mesh address and reused while the mesh lives and its version stays the same;
 * a separate sweep drops those whose mesh is gone.
 */
#include "engine/render/backend/geometry_buffers.h"

#include "engine/render/geometry_renderer.h"
#include "engine/scene/node.h"

#include <span>

namespace Engine::Backend {
namespace {

// Only borrows the mesh's bytes, so it must not outlive the upload.
struct Stream {
    GLuint attribute;
    std::span<const std::byte> bytes;
    int components;
    GLenum type = GL_FLOAT;
};

template <class T>
std::span<const std::byte> BytesOf(const std::vector<T>& values) {
    return std::as_bytes(std::span(values));
}

/// Whether `eye` lies behind the plane of the first triangle, whose front is the side from which its corners run
/// clockwise, as a mirroring matrix leaves it.
bool FacesAway(const MeshData& mesh, const Mat4& toWorld, Vec3 eye) {
    const auto corner = [&](int i) { return Vec3(toWorld * Vec4(mesh.positions[mesh.indices[std::size_t(i)]], 1)); };
    const Vec3 a = corner(0), front = glm::cross(corner(1) - a, corner(2) - a);
    // A mirroring matrix flips the cross product against the surface, and the sign undoes that. An
    // eye exactly in the plane counts as behind it. The first triangle decides for the whole mesh,
    // so there must be one.
    const float side = glm::determinant(glm::mat3(toWorld)) < 0 ? -1.f : 1.f;
    return side * glm::dot(front, eye - a) <= 0;
}

} // namespace

// Erasing deletes OpenGL names, so the context must be current.
void GeometryBuffers::DropUnused() {
    std::erase_if(_buffers, [](const auto& entry) { return entry.second.source.expired(); });
}

void GeometryBuffers::Collect(const GeometryRenderer& renderer, const Viewpoint& viewpoint,
                              std::vector<DrawCall>& calls) {
    const Node& node = renderer.GetNode();
    if (renderer.GetMesh()->TriangleCount() == 0) return;
    DrawCall call{.toWorld = &node.LocalToWorld(), .sortingOrder = renderer.SortingOrder()};
    // Overlays skip all culling and keep a distance of 0.
    if (!renderer.IsOverlay()) {
        const Bounds bounds = renderer.WorldBounds();
        if (!viewpoint.cullingMask.Contains(node.GetLayer()) ||
            !viewpoint.SeesSphere(bounds.Center(), glm::length(bounds.Extents())))
            return;
        call.distance = glm::distance(bounds.Center(), viewpoint.eye);
        if (renderer.IsOneSided() && FacesAway(renderer.GetMesh()->Data(), *call.toWorld, viewpoint.eye)) return;
    }
    const Buffers& buffers = BuffersOf(renderer.GetMesh());
    call.vertexArray = buffers.vertexArray;
    call.indexBuffer = buffers.indices;
    call.mirrored = glm::determinant(glm::mat3(*call.toWorld)) < 0;
    for (const DrawRange& range : renderer.Ranges()) {
        const Material* material = range.material ? range.material.get() : renderer.SharedMaterial().get();
        if (!material || range.count == 0) continue;
        // `call` is reused from range to range, and its material is null only until the first one
        // is drawn. All ranges therefore share that one's queue: materials with queues 10 and 20
        // both go out at 10.
        if (!call.material) call.queue = material->RenderQueue();
        call.material = material;
        // The range's own values come first and so win over the renderer's.
        call.overrides = {&range.properties, &renderer.Properties()};
        call.indices = {range.first, range.count};
        calls.push_back(call);
    }
}

const GeometryBuffers::Buffers& GeometryBuffers::BuffersOf(const std::shared_ptr<Mesh>& mesh) {
    Buffers& buffers = _buffers[mesh.get()];
    // A new mesh may get the address of a dead one, even with an equal version; the expired source
    // gives that away. A fresh entry has no source and counts as expired too.
    if (!buffers.source.expired() && buffers.version == mesh->Version()) return buffers;
    buffers.source = mesh;
    buffers.version = mesh->Version();

    const MeshData& data = mesh->Data();
    // The streams lie one after another, not interleaved. For 100 vertices with only positions and
    // uvs, positions fill bytes 0 to 1199 and uvs 1200 to 1999.
    const Stream streams[] = {{Attribute::Position, BytesOf(data.positions), 3},
                              {Attribute::Normal, BytesOf(data.normals), 3},
                              {Attribute::Uv, BytesOf(data.uvs), 2},
                              {Attribute::Color, BytesOf(data.colors), 4, GL_UNSIGNED_BYTE},
                              {Attribute::Custom0, BytesOf(data.custom[0]), 4},
                              {Attribute::Custom0 + 1, BytesOf(data.custom[1]), 4},
                              {Attribute::Custom0 + 2, BytesOf(data.custom[2]), 4}};
    std::size_t size = 0, offset = 0;
    for (const Stream& stream : streams) size += stream.bytes.size();

    const DriverCall call(_statistics);
    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    for (const Stream& stream : streams) {
        // The vertex array remembers inputs from the last upload, and one whose stream is now
        // empty must not stay enabled.
        glDisableVertexAttribArray(stream.attribute);
        if (stream.bytes.empty()) continue;
        glBufferSubData(GL_ARRAY_BUFFER, offset, stream.bytes.size(), stream.bytes.data());
        SetAttribute(stream.attribute, stream.components, stream.type, 0, offset);
        offset += stream.bytes.size();
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, BytesOf(data.indices).size(), data.indices.data(), GL_DYNAMIC_DRAW);
    _statistics.uploadedBytes += size + BytesOf(data.indices).size();
    return buffers;
}

} // namespace Engine::Backend
