#include "engine/app/application.h"

#include "engine/app/frame_rate.h"
#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/devices/input.h"
#include "engine/devices/xr.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/tasks/waits.h"

#include <epoxy/gl.h>

#include <csignal>
#include <thread>

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t interrupted = 0;

/// The first signal ends the loop, so that the preferences are saved; a second one kills as usual.
void CatchInterruptions() {
    interrupted = 0;
    struct sigaction action{};
    action.sa_handler = [](int) { interrupted = 1; };
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM}) ::sigaction(signal, &action, nullptr);
}

World::Setup WorldFor(const Application::Setup& setup) {
    World::Setup world{.dataFolder = setup.dataFolder, .development = setup.development};
    if (setup.seed) world.seed = *setup.seed;
    if (setup.device.headless) return world;
    if (!setup.seed) world.seed = std::random_device()();
    world.startTime = std::chrono::system_clock::now();
    world.waitForWorkers = false;
    return world;
}

View ViewOf(const Camera& camera, const DeviceView& wanted) {
    View view = camera.ViewFor(wanted.size);
    view.framebuffer = wanted.framebuffer;
    view.ownPicture = wanted.ownPicture;
    if (!wanted.eye) return view;
    // Through the node, so that the eyes of a shrunken user come closer together.
    const Node& head = camera.GetNode();
    view.eye = {head.TransformPoint(wanted.eye->pose.position), head.Rotation() * wanted.eye->pose.rotation};
    view.projection = OffCentrePerspective(wanted.eye->tangents, camera.NearClip(), camera.FarClip());
    view.overlays = false;
    return view;
}

void PaintBlack(const DeviceView& view) {
    glBindFramebuffer(GL_FRAMEBUFFER, view.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

/// Long enough for a call under way to see that it was cancelled; a call that hangs does not hold the quit for longer.
constexpr std::chrono::seconds DetachedThreadsLimit(3);

} // namespace

Application::DetachedThreadsEnd::~DetachedThreadsEnd() {
    if (!AwaitDetachedThreads(DetachedThreadsLimit)) Log::Warning("Quitting with calls to the network still under way");
}

Application::Application(const Setup& setup)
    : _fixedClock(setup.device.headless), _device(Device::Open(setup.device)), _world(WorldFor(setup)) {
    // Made first, so that they are the first to hear of each frame.
    _world.Service<Input>();
    _world.Service<Xr>();
    if (!setup.device.headless) _world.Service<AudioOutput>().Open();
}

void Application::Run() {
    CatchInterruptions();
    Clock::time_point last = Clock::now(), due = last;
    while (!interrupted && !_world.QuitRequested() && !_device->WantsToQuit()) {
        const int target = _world.Service<FrameRate>().target;
        const Instant period(1.0 / (target > 0 ? target : FrameRate().target));
        // Counted from when the last frame was due, or each late waking would add up to a dropped frame.
        due = std::max(due + std::chrono::duration_cast<Clock::duration>(period), Clock::now());
        if (target > 0 && !_device->PacesFrames())
            std::this_thread::sleep_until(due);
        else
            due = Clock::now();

        // The clock is read after the poll, which may have waited for a headset.
        Poll();
        const Clock::time_point now = Clock::now();
        _world.Step(_fixedClock ? period : Instant(now - last));
        last = now;
        Draw();
    }
}

void Application::Step(Instant elapsed) {
    Poll();
    _world.Step(elapsed);
}

void Application::Poll() {
    _world.MakeCurrent();
    Input& input = _world.Service<Input>();
    XrState& xr = _world.Service<Xr>().Edit();
    _device->Poll(input, xr);
    _world.SetPaused(!xr.vrFocus); // The headset was taken off.
    _world.Service<Graphics>().SetScreenSize(input.ScreenSize());
}

void Application::Draw() {
    _device->Present([this](std::span<const DeviceView> wanted) {
        const Ref<Camera> camera = Camera::Main();
        if (!camera) return void(std::ranges::for_each(wanted, PaintBlack));
        std::vector<View> views;
        for (const DeviceView& view : wanted) views.push_back(ViewOf(*camera, view));
        _world.Service<Graphics>().Draw(*camera, views);
    });
}

Image Application::Screenshot() {
    const glm::ivec2 size = _world.Service<Input>().ScreenSize();
    Image picture(size.x, size.y);
    if (const Ref<Camera> camera = Camera::Main())
        _device->Present([&](std::span<const DeviceView> wanted) {
            picture = _world.Service<Graphics>().Capture(*camera, ViewOf(*camera, wanted.front()));
        });
    return picture;
}

} // namespace Engine
