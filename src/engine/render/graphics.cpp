/*
 * Runs each picture as one frame around a `WorldDrawer` that is made on first need. `Draw`,
 * `Capture` and `DrawToTarget` differ in what they pass to `Frame`: whether the picture must be
 * complete, and which cameras and views are drawn inside it. The drawer is built on this object's
 * globals, skybox and statistics, which are therefore changed in place.
 */
#include "engine/render/graphics.h"

#include "engine/render/backend/renderer_registry.h"
#include "engine/render/backend/world_drawer.h"
#include "engine/render/camera.h"
#include "engine/render/headless_context.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

namespace Engine {

using Backend::WorldDrawer;

Graphics::Graphics() : _registry(Service<Backend::RendererRegistry>()) {
    // Fills the lighting globals with the defaults, so a world without a `Light` is lit too.
    SetLighting({});
}

// Defined here because the `unique_ptr` members need the complete types of the drawer and the
// context.
Graphics::~Graphics() = default;

void Graphics::SetLighting(const SceneLighting& lighting) {
    _lighting = lighting;
    // Squared, as ToLinear in lighting.glsl does.
    const auto setColor = [&](PropertyId id, Color color, float intensity = 1) {
        // Intensity multiplies after the squaring, so it scales the light linearly: 0.5 at
        // intensity 2 gives 0.25 * 2 = 0.5.
        _globals.SetColor(id, color * color * intensity);
    };
    _globals.SetVector("_KeyDirection", Vec4(Normalized(lighting.key.from), 0));
    _globals.SetVector("_FillDirection", Vec4(Normalized(lighting.fill.from), 0));
    setColor("_KeyColor", lighting.key.color, lighting.key.intensity);
    setColor("_FillColor", lighting.fill.color, lighting.fill.intensity);
    setColor("_SkyAmbient", lighting.skyAmbient);
    setColor("_GroundAmbient", lighting.groundAmbient);
    setColor("_EyeLightColor", lighting.eyeLight);
    setColor("_RimColor", lighting.rim);
}

WorldDrawer& Graphics::Drawer() {
    if (!_drawer) {
        // A context of its own is made only when none is current, and before the drawer, which
        // needs one.
        if (!WorldDrawer::HasContext()) _ownContext = std::make_unique<HeadlessContext>();
        _drawer = std::make_unique<WorldDrawer>(_registry, _globals, _skybox, _statistics);
    }
    return *_drawer;
}

void Graphics::ReleaseDevice() {
    // The drawer goes first, while the context its objects belong to still exists.
    _drawer.reset();
    _ownContext.reset();
}

bool Graphics::IsSoftwareRenderer() {
    return Drawer().IsSoftware();
}

int Graphics::LargestVolumeSide() {
    // Called only for its effect: it sees to it that there is a context for the static query
    // below.
    Drawer();
    return WorldDrawer::LargestVolumeSide();
}

void Graphics::Frame(const View& view, bool complete, const std::function<void(WorldDrawer&)>& draw) {
    WorldDrawer& drawer = Drawer();
    const auto start = ThreadTime();
    _statistics = {};
    // Comes before `BeginFrame`, so that what a changed pose sets off, such as a turned `Light`
    // setting the globals, is done before anything is drawn.
    World::Current().FlushPoseChanges();
    drawer.BeginFrame(view, complete);
    draw(drawer);
    drawer.EndFrame();
    _statistics.time = ThreadTime() - start;
}

void Graphics::DrawTargetCameras(WorldDrawer& drawer, const Camera& except) {
    // `except` is the camera that the caller draws itself.
    for (const Camera* camera : _registry.Cameras())
        if (camera->Target() && camera != &except) drawer.DrawToTarget(*camera);
}

void Graphics::Draw(const Camera& camera, std::span<const View> views) {
    // `Frame` needs a first view, and `front()` of an empty span is undefined.
    if (views.empty()) return;
    Frame(views.front(), false, [&](WorldDrawer& drawer) {
        DrawTargetCameras(drawer, camera);
        // One material for each call, and only when no renderer is left waiting. `Rehearse`
        // inserts in reverse at the front, so the back is the oldest: A and B, then C, are stored
        // as C, B, A.
        const bool rehearsing = !_toRehearse.empty() && _statistics.waitingRenderers == 0;
        if (rehearsing) drawer.Rehearse(*_toRehearse.back());
        for (const View& view : views) drawer.Draw(camera, view);
        // Taken off only after the views are drawn, so the list keeps the material alive until
        // then.
        if (rehearsing) _toRehearse.pop_back();
    });
}

Image Graphics::Capture(const Camera& camera, const View& view) {
    const auto picture = std::make_shared<RenderTexture>(view.size.x, view.size.y);
    View offScreen = view;
    // Only the copy is redirected; the caller's view keeps its framebuffer.
    offScreen.framebuffer = FramebufferOf(picture);
    Frame(view, true, [&](WorldDrawer& drawer) {
        DrawTargetCameras(drawer, camera);
        drawer.Draw(camera, offScreen);
    });
    return ReadPixels(picture);
}

Image Graphics::Capture(const Camera& camera, glm::ivec2 size) {
    return Capture(camera, camera.ViewFor(size));
}

void Graphics::DrawToTarget(const Camera& camera) {
    if (!camera.Target()) throw std::logic_error("The camera has no target to draw into");
    Frame(camera.ViewFor(camera.PixelSize()), true, [&](WorldDrawer& drawer) { drawer.DrawToTarget(camera); });
}

MeshData Graphics::DrawnTriangles(const Camera& camera, const View& view) {
    return Drawer().DrawnTriangles(Backend::Viewpoint(view, camera.CullingMask()));
}

bool Graphics::IsShown(const MeshRenderer& renderer) {
    // Asks `_drawer` directly, so the question never creates a context; before the first picture
    // and after `ReleaseDevice` the answer is false.
    return _drawer && _drawer->IsShown(renderer._slot);
}

Image Graphics::ReadPixels(const std::shared_ptr<RenderTexture>& texture) {
    return Drawer().FramebufferOf(texture).Read();
}

unsigned Graphics::FramebufferOf(const std::shared_ptr<RenderTexture>& texture) {
    return Drawer().FramebufferOf(texture).Name();
}

} // namespace Engine
