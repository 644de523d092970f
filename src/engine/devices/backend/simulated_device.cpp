#include "engine/devices/backend/simulated_device.h"

#include "engine/devices/input.h"

namespace Engine {

void SimulatedDevice::Poll(Input& input, XrState& xr) {
    _screen->Poll(input, xr);
    const float elapsed = Time::UnscaledDelta();
    if (_byHand) _headset.Steer(input, elapsed);
    _headset.Report(xr, elapsed);
}

void SimulatedDevice::Present(const Painter& paint) {
    _screen->Present([&](std::span<const DeviceView> screen) {
        DeviceView view = screen.front();
        view.eye = {.tangents = SimulatedHeadset::Tangents(view.size)};
        paint({&view, 1});
    });
}

} // namespace Engine
