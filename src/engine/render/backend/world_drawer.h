#pragma once

#include "engine/render/backend/geometry_buffers.h"
#include "engine/render/backend/mesh_batcher.h"
#include "engine/render/backend/painter.h"

#include <list>
#include <optional>

namespace Engine {
class Camera;
}

namespace Engine::Backend {

/// The OpenGL side of `Graphics`, which owns it. It gathers a view's draw calls and has them painted in order: the
/// opaque world, the skybox, the transparent world, screen effects, what is docked, overlays.
class WorldDrawer {
public:
    static bool HasContext();

    WorldDrawer(RendererRegistry& registry, const PropertyBlock& globals, const std::shared_ptr<Material>& skybox,
                RenderStatistics& statistics);

    bool IsSoftware() const { return _software; }
    /// The most texels a side of a 3D texture that the device holds.
    static int LargestVolumeSide();
    /// A `complete` frame uploads all that is waiting, and smooths the edges of larger pictures too.
    void BeginFrame(const View& view, bool complete);
    /// Has the next view use the material, unseen.
    void Rehearse(const Material& material) { _calls.push_back(_meshes.EmptyCall(material)); }
    void Draw(const Camera& camera, const View& view);
    void DrawToTarget(const Camera& camera);
    void EndFrame();
    MeshData DrawnTriangles(const Viewpoint& viewpoint);
    bool IsShown(std::uint32_t slot) const { return _meshes.IsShown(slot); }
    const Framebuffer& FramebufferOf(const std::shared_ptr<Texture>& renderTexture);

private:
    /// A multisampled picture can be resolved only into its own format, which a view's framebuffer need not have.
    struct Smoothing {
        Framebuffer multisampled;
        /// Made only for a view that is not a picture of our own, which the samples could not resolve into.
        std::optional<Framebuffer> resolved;
        bool used = true;
    };

    Smoothing* SmoothingFor(glm::ivec2 size);
    void PaintWorld(const Camera& camera, const Viewpoint& viewpoint);
    /// Over the world, which it hides wherever it is drawn.
    void PaintDocked(const Viewpoint& viewpoint);
    void PaintOverlays(const Viewpoint& viewpoint, glm::ivec2 size);
    void CollectGeometry(const Viewpoint& viewpoint, bool overlays);
    void PaintCollected();

    RendererRegistry& _registry;
    const std::shared_ptr<Material>& _skybox;
    RenderStatistics& _statistics;
    const bool _software;
    const int _samples;
    const bool _canSwitchSrgb;
    bool _complete = false;
    TextureCache _textures;
    Painter _painter;
    MeshBatcher _meshes;
    GeometryBuffers _geometry;
    std::list<Smoothing> _smoothing;
    std::vector<DrawCall> _calls;
};

} // namespace Engine::Backend
