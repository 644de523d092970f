#pragma once

#include "engine/core/object.h"
#include "engine/render/image.h"
#include "engine/render/property_block.h"
#include "engine/render/scene_lighting.h"
#include "engine/render/view.h"

#include <memory>
#include <span>
#include <vector>

namespace Engine {

class Camera;
class HeadlessContext;
class Material;
class MeshRenderer;
class RenderTexture;
struct MeshData;
namespace Backend {
class RendererRegistry;
class WorldDrawer;
} // namespace Backend

/// The world's service that draws it: `Service<Graphics>()`.
///
/// Nothing touches OpenGL until the first picture is asked for, so a world runs fully without it, and any number of
/// frames may go undrawn. It then uses the current context, which must outlive the world (or see `ReleaseDevice`); if
/// there is none, it makes a headless one.
class Graphics final : public Object {
public:
    Graphics();
    ~Graphics() override;

    /// Values for the uniforms that neither a renderer nor its material has.
    PropertyBlock& Globals() { return _globals; }
    const std::shared_ptr<Material>& Skybox() const { return _skybox; }
    void SetSkybox(std::shared_ptr<Material> skybox) { _skybox = std::move(skybox); }
    const SceneLighting& Lighting() const { return _lighting; }
    void SetLighting(const SceneLighting& lighting);
    /// In pixels. Whoever owns the window keeps it current.
    glm::ivec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(glm::ivec2 size) { _screenSize = glm::max(size, 1); }

    /// One frame: the enabled cameras that have a target, then each view with the camera's settings. The first view
    /// decides the levels of detail. Uploads are spread over calls, so a large model takes some frames to appear whole.
    /// Edges are smoothed unless the renderer is a software one.
    void Draw(const Camera& camera, std::span<const View> views);
    void Draw(const Camera& camera, const View& view) { Draw(camera, {&view, 1}); }

    /// Has the shaders of these mesh materials compiled before they are needed, one material in each `Draw`, so that
    /// their first use does not hold up a frame. Call it while the view is dark. They come after those still waiting.
    void Rehearse(const std::vector<std::shared_ptr<Material>>& materials) {
        _toRehearse.insert(_toRehearse.begin(), materials.rbegin(), materials.rend());
    }

    /// A finished, smooth picture: nothing is left waiting for its upload. The view's framebuffer is ignored.
    Image Capture(const Camera& camera, const View& view);
    Image Capture(const Camera& camera, glm::ivec2 size);
    /// The same kind of picture, into the camera's target.
    void DrawToTarget(const Camera& camera);
    Image ReadPixels(const std::shared_ptr<RenderTexture>& texture);
    /// The framebuffer behind a render texture, to stand in a `View`.
    unsigned FramebufferOf(const std::shared_ptr<RenderTexture>& texture);

    /// Its times are processor time: see `ThreadTime`.
    const RenderStatistics& Statistics() const { return _statistics; }
    /// The world's triangles that the view was last drawn with, as one mesh, from near to far.
    MeshData DrawnTriangles(const Camera& camera, const View& view);
    /// Whether the last frame drew the renderer's mesh, or would have where a view had met it.
    bool IsShown(const MeshRenderer& renderer);
    bool IsSoftwareRenderer();
    /// The most texels a side of a volume's texture that the graphics device holds.
    int LargestVolumeSide();
    /// Frees every OpenGL object, while the context is still current. The next picture makes them again.
    void ReleaseDevice();

private:
    Backend::WorldDrawer& Drawer();
    /// Runs `draw` as one frame, whose levels of detail suit `view`, and measures it.
    void Frame(const View& view, bool complete, const std::function<void(Backend::WorldDrawer&)>& draw);
    void DrawTargetCameras(Backend::WorldDrawer& drawer, const Camera& except);

    Backend::RendererRegistry& _registry;
    PropertyBlock _globals;
    std::shared_ptr<Material> _skybox;
    std::vector<std::shared_ptr<Material>> _toRehearse;
    SceneLighting _lighting;
    glm::ivec2 _screenSize{1280, 720};
    RenderStatistics _statistics;
    std::unique_ptr<HeadlessContext> _ownContext;
    std::unique_ptr<Backend::WorldDrawer> _drawer;
};

} // namespace Engine
