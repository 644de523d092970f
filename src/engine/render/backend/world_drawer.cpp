/*
 * Draws a camera's view by collecting draw calls in `_calls`, sorting them and handing them to the
 * painter. Within `Draw` the order is world, docked layer, screen effects, overlays, and each
 * collected stage empties `_calls` before the next fills it. `BeginFrame` brings textures and
 * meshes up to date before any view is drawn, and `EndFrame` drops the multisampled framebuffers
 * that the frame did not use.
 */
#include "engine/render/backend/world_drawer.h"

#include "engine/render/backend/renderer_registry.h"
#include "engine/render/camera.h"
#include "engine/render/geometry_renderer.h"

#include <algorithm>

namespace Engine::Backend {
namespace {

/// A larger still has edges fine enough, and its samples would take hundreds of megabytes.
constexpr int LargestSmoothedStill = 2560 * 1440;

/// In indices; see `Painter::DrawElements`.
constexpr std::uint32_t LongCall = 3 * 16'000;

// Goes by the renderer name that the driver reports, so a context must be current.
bool DrawsInSoftware() {
    const std::string_view name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "Software"},
                               [&](const char* mark) { return name.find(mark) != name.npos; });
}

} // namespace

int WorldDrawer::LargestVolumeSide() {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &largest);
    return largest;
}

bool WorldDrawer::HasContext() {
    // GL gives no version string without a current context.
    return glGetString(GL_VERSION) != nullptr;
}

// The registry, skybox and statistics are held by reference and must outlive this object. A skybox
// that the owner swaps later is picked up by the next view. The painter is given `_textures` and
// `_software`, which are declared, and so initialized, before it.
WorldDrawer::WorldDrawer(RendererRegistry& registry, const PropertyBlock& globals,
                         const std::shared_ptr<Material>& skybox, RenderStatistics& statistics)
    : _registry(registry),
      _skybox(skybox),
      _statistics(statistics),
      _software(DrawsInSoftware()),
      _samples(Framebuffer::SmoothingSamples()),
      _canSwitchSrgb(epoxy_is_desktop_gl() || epoxy_has_gl_extension("GL_EXT_sRGB_write_control")),
      _textures(statistics),
      _painter(statistics, _textures, globals, _software),
      _meshes(registry, statistics),
      _geometry(statistics) {}

void WorldDrawer::BeginFrame(const View& view, bool complete) {
    _complete = complete;
    // Shaders write sRGB values, which a headset's sRGB images must take as they are.
    if (_canSwitchSrgb) glDisable(GL_FRAMEBUFFER_SRGB);
    // A scissor left on by other code would cut off clears and copies between framebuffers.
    glDisable(GL_SCISSOR_TEST);
    _textures.BeginFrame(complete);
    _geometry.DropUnused();
    _meshes.Update(Viewpoint(view, LayerMask::All()), complete);
}

void WorldDrawer::EndFrame() {
    // Reads and clears the mark in one step. What was drawn this frame survives, and is removed at
    // the end of the next if no view of its size came up.
    _smoothing.remove_if([](Smoothing& smoothing) { return !std::exchange(smoothing.used, false); });
    _statistics.deviceObjects = GlObject::LiveCount();
}

MeshData WorldDrawer::DrawnTriangles(const Viewpoint& viewpoint) {
    std::vector<DrawnMesh> drawn = _meshes.Drawn(viewpoint);
    for (const GeometryRenderer* renderer : _registry.GeometryRenderers()) {
        std::vector<DrawCall> calls;
        // Overlays are left out, as they are not part of the world.
        if (!renderer->IsOverlay()) _geometry.Collect(*renderer, viewpoint, calls);
        for (const DrawCall& call : calls) {
            const MeshData& mesh = renderer->GetMesh()->Data();
            // A call may cover only a part of its mesh, so just its run of indices is passed on.
            // The spans point into the meshes, which have to stay unchanged until `Merge` is done.
            drawn.push_back({&mesh, std::span(mesh.indices).subspan(call.indices.first, call.indices.count),
                             *call.toWorld, call.distance});
        }
    }
    return Merge(std::move(drawn));
}

const Framebuffer& WorldDrawer::FramebufferOf(const std::shared_ptr<Texture>& renderTexture) {
    return _textures.FramebufferOf(renderTexture);
}

// Gives null when the view is to be drawn directly. A complete frame of 3840 x 2160 has 8,294,400
// pixels, above the limit of 3,686,400, and gets no smoothing; a frame that is not complete has no
// such limit. The pointer stays good while others are added, since the container is a list.
WorldDrawer::Smoothing* WorldDrawer::SmoothingFor(glm::ivec2 size) {
    if ((_complete && size.x * size.y > LargestSmoothedStill) || _samples < 2) return nullptr;
    const auto known =
        std::ranges::find(_smoothing, size, [](const Smoothing& each) { return each.multisampled.Size(); });
    if (known == _smoothing.end()) return &_smoothing.emplace_back(Framebuffer(size, _samples));
    known->used = true;
    return &*known;
}

void WorldDrawer::DrawToTarget(const Camera& camera) {
    View view = camera.ViewFor(camera.PixelSize());
    view.framebuffer = FramebufferOf(camera.Target()).Name();
    Draw(camera, view);
}

void WorldDrawer::Draw(const Camera& camera, const View& view) {
    // Starts again for each view, so the counts are those of the last one drawn.
    _statistics.draws = _statistics.triangles = 0;
    Smoothing* smoothing = nullptr;
    {
        const DriverCall call(_statistics);
        smoothing = SmoothingFor(view.size);
        glBindFramebuffer(GL_FRAMEBUFFER, smoothing ? smoothing->multisampled.Name() : view.framebuffer);
    }
    // Docked things are taken out of the world's mask here, or they would be painted twice.
    const Viewpoint viewpoint(view, camera.CullingMask() & ~LayerMask(Layer::Docked));
    _painter.Begin(view.size, camera.Background(), _meshes.ObjectTexture());
    PaintWorld(camera, viewpoint);
    if (camera.CullingMask().Contains(Layer::Docked)) PaintDocked(Viewpoint(view, Layer::Docked));
    for (const auto& effect : camera.ScreenEffects()) _painter.Draw({.material = effect.get()});
    if (view.overlays) PaintOverlays(viewpoint, view.size);
    _painter.End();
    if (smoothing) {
        const DriverCall call(_statistics);
        if (view.ownPicture) return smoothing->multisampled.CopyTo(view.framebuffer);
        // The window's own may differ in format, which a resolve cannot change.
        if (!smoothing->resolved) smoothing->resolved.emplace(view.size);
        // Two steps: the samples are resolved into a picture of the same format and size, and that
        // single-sampled picture can then be copied into a different format.
        smoothing->multisampled.CopyTo(smoothing->resolved->Name());
        smoothing->resolved->CopyTo(view.framebuffer);
    }
}

// `_calls` may already hold calls from `Rehearse`, which are painted along with the world. The
// skybox gets the last queue before the transparent ones and the highest sorting order.
void WorldDrawer::PaintWorld(const Camera& camera, const Viewpoint& viewpoint) {
    _painter.SetCamera(viewpoint.eye, viewpoint.worldToView, viewpoint.worldToClip);
    _meshes.Collect(viewpoint, _calls);
    CollectGeometry(viewpoint, false);
    // After all that is opaque, so that it shades only the pixels left over.
    if (_skybox && camera.ShowsSkybox())
        _calls.push_back(
            {.material = _skybox.get(), .queue = RenderQueue::FirstTransparent - 1, .sortingOrder = INT_MAX});
    PaintCollected();
}

void WorldDrawer::PaintDocked(const Viewpoint& viewpoint) {
    _meshes.Collect(viewpoint, _calls);
    CollectGeometry(viewpoint, false);
    // Returns before the depth is cleared, which is needed only when something docked has to cover
    // the world. The camera set by `PaintWorld` is still in force.
    if (_calls.empty()) return;
    _painter.ClearDepth();
    PaintCollected();
}

void WorldDrawer::PaintOverlays(const Viewpoint& viewpoint, glm::ivec2 size) {
    // Replaces the world's camera, so the overlays have to be the last stage.
    _painter.SetOverlayCamera(size);
    CollectGeometry(viewpoint, true);
    PaintCollected();
}

void WorldDrawer::CollectGeometry(const Viewpoint& viewpoint, bool overlays) {
    for (const GeometryRenderer* renderer : _registry.GeometryRenderers())
        if (renderer->IsOverlay() == overlays) _geometry.Collect(*renderer, viewpoint, _calls);
}

void WorldDrawer::PaintCollected() {
    // The sort is not stable, so the place in the list settles ties and equal calls keep the same
    // order from frame to frame.
    for (std::size_t i = 0; i < _calls.size(); ++i) _calls[i].sequence = i;
    std::ranges::sort(_calls, {}, [this](const DrawCall& call) {
        const bool transparent = call.queue >= RenderQueue::FirstTransparent;
        // In software, the pixels of the room and the sky are filled while a long call's vertices are worked on.
        const bool late = _software && call.queue == RenderQueue::Geometry && call.indices.count > LongCall;
        // Queue and sorting order come before distance. Opaque calls go near to far, so that the
        // depth test can reject what is hidden; transparent ones go far to near, as blending
        // needs: distances 2 and 9 become -2 and -9, and 9 is painted first. Because `late` stands
        // before the queue, a long call in software follows even the skybox.
        return std::tuple(transparent, late, call.queue, call.sortingOrder,
                          transparent ? -call.distance : call.distance, call.sequence);
    });
    // Taken out first, so that an exception leaves no call behind that points into this frame.
    for (const DrawCall& call : std::exchange(_calls, {})) _painter.Draw(call);
}

} // namespace Engine::Backend
