#pragma once

#include "engine/devices/device.h"
#include "engine/devices/simulated_headset.h"

namespace Engine {

/// A simulated headset whose one picture is shown on `screen`.
class SimulatedDevice final : public Device {
public:
    /// `byHand` lets the mouse and keyboard steer it; otherwise only a script does.
    SimulatedDevice(std::unique_ptr<Device> screen, bool byHand) : _screen(std::move(screen)), _byHand(byHand) {}

    void Poll(Input& input, XrState& xr) override;
    void Present(const Painter& paint) override;
    bool WantsToQuit() const override { return _screen->WantsToQuit(); }
    SimulatedHeadset* Simulation() override { return &_headset; }

private:
    std::unique_ptr<Device> _screen;
    bool _byHand;
    SimulatedHeadset _headset;
};

} // namespace Engine
