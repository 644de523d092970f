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
///
/// The buffer grows by copying, which a driver may do only once it has finished drawing from the old one, so it grows
/// only up to `largest` vertices: past that, the caller starts another pool.
class VertexPool {
public:
    explicit VertexPool(RenderStatistics& statistics, std::uint32_t largest = UINT32_MAX)
        : _statistics(statistics), _largest(largest) {}

    Range Add(const MeshData& mesh, std::uint32_t object);
    /// Whether so many vertices fit in the buffer as it is.
    bool HasRoom(std::size_t count) const { return _ranges.HasRoom(count, _capacity); }
    /// Whether they fit once the buffer has grown as far as it may.
    bool MayTake(std::size_t count) const { return _ranges.HasRoom(count, _largest); }
    /// Makes the buffer as large as it may be now, so that it does not grow by copying.
    void Reserve() { Grow(_largest); }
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
    const std::uint32_t _largest;
    std::uint32_t _capacity = 0;
    RangeAllocator _ranges;
    std::vector<Vertex> _staging = std::vector<Vertex>(2048); ///< Small enough to stay in the cache.
};

} // namespace Engine::Backend
