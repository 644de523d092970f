#pragma once

#include "engine/devices/backend/openxr_swapchain.h"
#include "engine/devices/backend/openxr_system.h"
#include "engine/devices/backend/openxr_tracking.h"
#include "engine/devices/device.h"

#include <deque>
#include <span>

namespace Engine::OpenXr {

/// A real headset: the session's life and its frame loop. `screen` lends the GL context, and mirrors the left eye.
class HeadsetDevice final : public Device {
public:
    HeadsetDevice(System system, std::unique_ptr<Device> screen);

    void Poll(Input& input, XrState& xr) override;
    void Present(const Painter& paint) override;
    bool WantsToQuit() const override { return _ended || _screen->WantsToQuit(); }
    bool PacesFrames() const override { return _running; }

private:
    void Describe(XrState& xr);
    void HandleEvents();
    void Enter(XrSessionState state);
    void RequestRefreshRate(float rate);
    void BeginFrame(XrState& xr);
    bool LocateEyes(XrState& xr);
    void EndFrame(std::span<const XrCompositionLayerProjectionView> views);

    std::unique_ptr<Device> _screen;
    System _system;
    Owned<XrSession> _session;
    Tracking _tracking;
    std::deque<Swapchain> _swapchains;
    XrEnvironmentBlendMode _blendMode;

    XrSessionState _state = XR_SESSION_STATE_UNKNOWN;
    bool _running = false, _ended = false;
    float _refreshRate = 0;
    std::optional<XrFrameState> _frame; ///< Between xrBeginFrame and xrEndFrame.
    std::array<XrView, 2> _views{};
    std::array<DeviceView::Eye, 2> _eyes;
};

} // namespace Engine::OpenXr
