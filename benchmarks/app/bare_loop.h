#pragma once

#include "engine/render/backend/framebuffer.h"
#include "engine/render/mesh.h"

namespace Bench {

/// The least that OpenGL could do to show some triangles: one static buffer, one opaque call, one dot product of light.
/// It uses the current context, and a picture of its own, whose edges are smoothed as the application's are.
class BareLoop {
public:
    BareLoop(const Engine::MeshData& triangles, const Engine::View& view);

    /// Returns when the picture is finished.
    void Draw() const;

private:
    using GlObject = Engine::Backend::GlObject;

    Engine::Backend::Framebuffer _multisampled, _picture;
    GlObject _program{GlObject::Kind::Program}, _vertexArray{GlObject::Kind::VertexArray};
    GlObject _positions{GlObject::Kind::Buffer}, _normals{GlObject::Kind::Buffer}, _indices{GlObject::Kind::Buffer};
    GLsizei _indexCount;
};

} // namespace Bench
