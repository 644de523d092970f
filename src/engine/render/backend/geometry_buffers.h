#pragma once

#include "engine/render/backend/draw_call.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {
class GeometryRenderer;
class Mesh;
} // namespace Engine

namespace Engine::Backend {

/// The device's copies of the meshes of geometry renderers, uploaded when they are seen and have changed.
class GeometryBuffers {
public:
    explicit GeometryBuffers(RenderStatistics& statistics) : _statistics(statistics) {}

    void DropUnused();
    void Collect(const GeometryRenderer& renderer, const Viewpoint& viewpoint, std::vector<DrawCall>& calls);

private:
    struct Buffers {
        std::weak_ptr<Mesh> source;
        std::uint64_t version = 0;
        GlObject vertexArray{GlObject::Kind::VertexArray};
        GlObject vertices{GlObject::Kind::Buffer}, indices{GlObject::Kind::Buffer};
    };

    const Buffers& BuffersOf(const std::shared_ptr<Mesh>& mesh);

    RenderStatistics& _statistics;
    std::unordered_map<const Mesh*, Buffers> _buffers;
};

} // namespace Engine::Backend
