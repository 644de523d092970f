/*
 * Wraps another device, which supplies input and a place to draw, and lays a simulated headset
 * over it. A frame goes to the screen untouched while the headset is lost, as two offscreen eyes
 * if an eye size was given, and otherwise as the screen's own view with an eye added.
 */
#include "engine/devices/backend/simulated_device.h"

#include "engine/devices/input.h"

namespace Engine {

void SimulatedDevice::Poll(Input& input, XrState& xr) {
    // The screen goes first, so that steering sees this frame's input.
    _screen->Poll(input, xr);
    const float elapsed = Time::UnscaledDelta();
    if (_byHand) _headset.Steer(input, elapsed);
    _headset.Report(xr, elapsed);
}

void SimulatedDevice::Present(const Painter& paint) {
    if (_headset.State().lost) return _screen->Present(paint);
    if (_eyeSize) return PresentEyes(paint);
    _screen->Present([&](std::span<const DeviceView> screen) {
        DeviceView view = screen.front();
        view.eye = {.tangents = SimulatedHeadset::Tangents(view.size)};
        paint({&view, 1});
    });
}

// The eyes are painted outside the screen's `Present`, so they are drawn even when a minimised
// window skips its painter.
void SimulatedDevice::PresentEyes(const Painter& paint) {
    while (_eyes.size() < 2) _eyes.push_back({Backend::Framebuffer(*_eyeSize), Backend::Framebuffer(*_eyeSize)});
    std::array<DeviceView, 2> views;
    for (std::size_t eye = 0; eye < views.size(); ++eye)
        views[eye] = {.framebuffer = _eyes[eye].canvas.Name(),
                      .size = *_eyeSize,
                      .eye = DeviceView::Eye{_headset.State().eyes[eye], SimulatedHeadset::Tangents(*_eyeSize)},
                      .ownPicture = true};
    paint(views);
    for (const Eye& eye : _eyes) eye.canvas.CopyTo(eye.handedOn.Name());
    _screen->Present(
        [&](std::span<const DeviceView> screen) { _eyes[0].canvas.MirrorTo(screen[0].framebuffer, screen[0].size); });
}

} // namespace Engine
