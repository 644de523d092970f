#pragma once

#include "engine/devices/device.h"
#include "engine/devices/simulated_headset.h"
#include "engine/render/backend/framebuffer.h"

namespace Engine {

/// A simulated headset whose one picture is shown on `screen`.
class SimulatedDevice final : public Device {
public:
    /// `byHand` lets the mouse and keyboard steer it; otherwise only a script does. `eyeSize`: see `Device::Setup`.
    SimulatedDevice(std::unique_ptr<Device> screen, bool byHand, std::optional<glm::ivec2> eyeSize = {})
        : _screen(std::move(screen)), _byHand(byHand), _eyeSize(eyeSize) {}

    void Poll(Input& input, XrState& xr) override;
    void Present(const Painter& paint) override;
    bool WantsToQuit() const override { return _screen->WantsToQuit(); }
    SimulatedHeadset* Simulation() override { return &_headset; }

private:
    /// What a runtime's swapchain would do with them: take a copy of each, and show the left one in the window.
    void PresentEyes(const Painter& paint);

    /// An eye's picture, and what the runtime is handed.
    struct Eye {
        Backend::Framebuffer canvas, handedOn;
    };

    std::unique_ptr<Device> _screen;
    bool _byHand;
    std::optional<glm::ivec2> _eyeSize;
    std::vector<Eye> _eyes;
    SimulatedHeadset _headset;
};

} // namespace Engine
