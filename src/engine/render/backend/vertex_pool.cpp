/*
 * Packs the vertices of many meshes into one buffer, at places that a `RangeAllocator` chooses.
 * `Add` reserves a range, grows the buffer if the range ends past it, and then writes the vertices
 * through a small staging array.
 */
#include "engine/render/backend/vertex_pool.h"

#include "engine/render/mesh.h"

namespace Engine::Backend {

Range VertexPool::Add(const MeshData& mesh, std::uint32_t object) {
    const Range range = _ranges.Allocate(std::uint32_t(mesh.positions.size()));
    if (range.count == 0) return range;
    // Grows by half beyond the need: an end of 6000 gives 9000, while 1000 gives the minimum of
    // 4096. `_largest` limits the spare room, but the outer `max` still makes space for the range
    // just handed out.
    if (_ranges.End() > _capacity)
        Grow(std::max(std::min(_ranges.End() / 2 * 3, _largest), std::max(_ranges.End(), 4096u)));
    // Goes in pieces of the staging size: 5000 vertices are sent as 2048, 2048 and 904.
    for (std::size_t done = 0; done < range.count; done += _staging.size()) {
        const std::size_t count = std::min(_staging.size(), range.count - done);
        for (std::size_t i = 0; i < count; ++i) _staging[i] = VertexOf(mesh, done + i, object);
        const DriverCall call(_statistics);
        glBindBuffer(GL_ARRAY_BUFFER, _buffer);
        glBufferSubData(GL_ARRAY_BUFFER, (range.first + done) * sizeof(Vertex), count * sizeof(Vertex),
                        _staging.data());
    }
    _statistics.uploadedBytes += range.count * sizeof(Vertex);
    return range;
}

VertexPool::Vertex VertexPool::VertexOf(const MeshData& mesh, std::size_t index, std::uint32_t object) {
    const Vec3 normal = mesh.normals.empty() ? Direction::Up : mesh.normals[index];
    const Color32 color = mesh.colors.empty() ? Color32{255, 255, 255} : mesh.colors[index];
    // Clamps before converting, as a float outside the range of `int8_t` has no defined result.
    // 0.5 becomes 63, -2 becomes -127.
    const auto pack = [](float value) { return std::int8_t(value < 1 ? value > -1 ? value * 127 : -127 : 127); };
    return {mesh.positions[index],
            mesh.uvs.empty() ? Vec2(0) : mesh.uvs[index],
            {pack(normal.x), pack(normal.y), pack(normal.z)},
            {color.r, color.g, color.b, color.a},
            float(object)};
}

void VertexPool::Grow(std::uint32_t capacity) {
    const DriverCall call(_statistics);
    GlObject larger(GlObject::Kind::Buffer);
    glBindBuffer(GL_ARRAY_BUFFER, larger);
    glBufferData(GL_ARRAY_BUFFER, capacity * sizeof(Vertex), nullptr, GL_STATIC_DRAW);
    // The first growth has nothing to copy. Later ones copy the whole old buffer, so ranges keep
    // their places.
    if (_capacity > 0) {
        glBindBuffer(GL_COPY_READ_BUFFER, _buffer);
        glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_ARRAY_BUFFER, 0, 0, _capacity * sizeof(Vertex));
    }
    // A vertex array remembers the buffer that each attribute was set from, so all are set again
    // while the larger one is bound to `GL_ARRAY_BUFFER`. That is why the old one is bound to the
    // copy target.
    glBindVertexArray(_vertexArray);
    SetAttribute(Attribute::Position, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    SetAttribute(Attribute::Uv, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    SetAttribute(Attribute::Normal, 4, GL_BYTE, sizeof(Vertex), offsetof(Vertex, normal));
    SetAttribute(Attribute::Color, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
    SetAttribute(Attribute::Object, 1, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, object));
    _buffer = std::move(larger);
    _capacity = capacity;
}

} // namespace Engine::Backend
