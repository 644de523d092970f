#pragma once

#include "engine/render/renderer.h"

namespace Engine {

namespace Backend {
class RendererRegistry;
}

/// Draws a mesh at its node. Renderers whose materials differ in nothing but "_Color" are drawn together, each at the
/// level of detail that its size on screen calls for; any one can still be moved, tinted or hidden at little cost.
class MeshRenderer : public Renderer {
public:
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh = {}, std::shared_ptr<Material> material = {});
    ~MeshRenderer() override;

    void SetMesh(std::shared_ptr<Mesh> mesh);

    /// Brings the mesh up to date for drawing, and gives the matrix to draw it with.
    virtual Mat4 Prepare();

protected:
    void Changed() final;
    void OnPoseChanged() override { Changed(); }

private:
    friend class Mesh;
    friend class Graphics;

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

    Ref<Backend::RendererRegistry> _registry;
    std::uint32_t _slot;
};

} // namespace Engine
