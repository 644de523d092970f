/*
 * Builds the device that a setup asks for. Headset and simulation both wrap a screen, which is
 * either a window or headless. An explicit kind lets a `DeviceError` reach the caller, while the
 * automatic one falls back to a plain screen.
 */
#include "engine/devices/device.h"

#include "engine/core/log.h"
#include "engine/devices/backend/headless_device.h"
#include "engine/devices/backend/openxr_device.h"
#include "engine/devices/backend/simulated_device.h"
#include "engine/devices/backend/window_device.h"
#include "engine/devices/device_error.h"

namespace Engine {
namespace {

std::unique_ptr<Device> OpenScreen(const Device::Setup& setup, WindowDevice::Role role = WindowDevice::Role::Main) {
    if (setup.headless) return std::make_unique<HeadlessDevice>(setup.size);
    return std::make_unique<WindowDevice>(setup.size, role);
}

std::unique_ptr<Device> OpenHeadset(const Device::Setup& setup, OpenXr::System system) {
    return std::make_unique<OpenXr::HeadsetDevice>(std::move(system), OpenScreen(setup, WindowDevice::Role::Mirror),
                                                   setup.headsetRetry);
}

// The two failures are kept apart: without an OpenXR system the screen opens silently, but a
// system whose headset cannot be opened is worth a warning.
std::unique_ptr<Device> OpenAutomatically(const Device::Setup& setup) {
    std::optional<OpenXr::System> system;
    try {
        system.emplace();
    } catch (const DeviceError&) {
        return OpenScreen(setup);
    }
    try {
        return OpenHeadset(setup, std::move(*system));
    } catch (const DeviceError& error) {
        Log::Warning("Going on without the headset. {}", error.what());
        // Opened afresh in the `Main` role, as the headset's screen would have been a mirror.
        return OpenScreen(setup);
    }
}

} // namespace

std::unique_ptr<Device> Device::Open(const Setup& setup) {
    switch (setup.kind) {
    case Kind::Window: return OpenScreen(setup);
    case Kind::OpenXr: return OpenHeadset(setup, OpenXr::System());
    case Kind::Simulated:
        // Headless, there is no keyboard or mouse to steer with, so only a script moves the
        // headset.
        return std::make_unique<SimulatedDevice>(OpenScreen(setup), /*byHand*/ !setup.headless, setup.eyeSize);
    case Kind::Automatic: break;
    }
    return OpenAutomatically(setup);
}

} // namespace Engine
