#pragma once

#include "engine/render/backend/gl_object.h"
#include "engine/render/backend/range_allocator.h"

#include <vector>

namespace Engine {
struct MeshData;
}

namespace Engine::Backend {

/// One vertex buffer for many mesh renderers. Each vertex names its renderer's place in the `ObjectTable`, so any
/// choice of them can be drawn in one call.
class VertexPool {
public:
    explicit VertexPool(RenderStatistics& statistics) : _statistics(statistics) {}

    Range Add(const MeshData& mesh, std::uint32_t object);
    /// Whether adding so many vertices may have the buffer made anew.
    bool MayGrow(std::size_t count) const { return _ranges.End() + count > _capacity; }
    void Remove(Range range) { _ranges.Free(range); }
    GLuint VertexArray() const { return _vertexArray; }

private:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        std::int8_t normal[4];
        std::uint8_t color[4];
        float object;
    };

    static Vertex VertexOf(const MeshData& mesh, std::size_t index, std::uint32_t object);
    void Grow(std::uint32_t capacity);

    RenderStatistics& _statistics;
    GlObject _vertexArray{GlObject::Kind::VertexArray};
    GlObject _buffer;
    std::uint32_t _capacity = 0;
    RangeAllocator _ranges;
    std::vector<Vertex> _staging = std::vector<Vertex>(2048); ///< Small enough to stay in the cache.
};

} // namespace Engine::Backend
