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

    void Grow(std::uint32_t capacity);

    RenderStatistics& _statistics;
    GlObject _vertexArray{GlObject::Kind::VertexArray};
    GlObject _buffer;
    std::uint32_t _capacity = 0;
    RangeAllocator _ranges;
    std::vector<Vertex> _staging;
};

} // namespace Engine::Backend
