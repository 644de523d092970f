#pragma once

#include "engine/render/backend/framebuffer.h"
#include "engine/render/mesh.h"

#include <memory>
#include <span>

namespace Bench {

/// The least that OpenGL could do to show some triangles: one static buffer, one opaque call, one dot product of light.
/// It uses the current context, and a picture of its own, whose edges are smoothed as the application's are.
class BareLoop {
public:
    BareLoop(const Engine::MeshData& triangles, const Engine::View& view);

    /// Returns when the picture is finished.
    void Draw() const;
    /// Draws each in turn, and resolves each only once all are drawn, as the application does with a headset's eyes.
    /// Returns when all the pictures are finished.
    static void Draw(std::span<const std::unique_ptr<BareLoop>> loops);

private:
    void Paint() const;
    void Resolve() const;

    using GlObject = Engine::Backend::GlObject;

    Engine::Backend::Framebuffer _multisampled, _picture;
    GlObject _program{GlObject::Kind::Program}, _vertexArray{GlObject::Kind::VertexArray};
    GlObject _positions{GlObject::Kind::Buffer}, _normals{GlObject::Kind::Buffer}, _indices{GlObject::Kind::Buffer};
    GLsizei _indexCount;
};

} // namespace Bench
