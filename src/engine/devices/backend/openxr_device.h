#pragma once

#include "engine/devices/backend/openxr_swapchain.h"
#include "engine/devices/backend/openxr_system.h"
#include "engine/devices/backend/openxr_tracking.h"
#include "engine/devices/device.h"

#include <chrono>
#include <deque>
#include <span>

namespace Engine::OpenXr {

/// A real headset: the session's life and its frame loop. `screen` lends the GL context, and mirrors the left eye.
/// When the runtime goes away the screen works on its own, as at a desk, and the runtime is asked again now and then.
class HeadsetDevice final : public Device {
public:
    using Clock = std::chrono::steady_clock;

    /// A lost runtime is asked again each `retryPeriod` of real time.
    HeadsetDevice(System system, std::unique_ptr<Device> screen, Clock::duration retryPeriod);
    ~HeadsetDevice() override;

    void Poll(Input& input, XrState& xr) override;
    void Present(const Painter& paint) override;
    bool WantsToQuit() const override { return _ended || _screen->WantsToQuit(); }
    bool PacesFrames() const override { return _running; }

private:
    /// Everything that the runtime hands out, which dies with it.
    struct Connection {
        explicit Connection(System system);
        System system;
        Owned<XrSession> session;
        Tracking tracking;
        std::deque<Swapchain> swapchains;
        XrEnvironmentBlendMode blendMode;
    };

    void PollHeadset(XrState& xr);
    /// Drops the connection and tells the application, which goes on in the window.
    void Lose(XrState& xr, const RuntimeLost& why);
    void Reconnect(XrState& xr);
    void PresentHeadset(const Painter& paint);
    void Describe(XrState& xr);
    void HandleEvents();
    void Enter(XrSessionState state);
    void RequestRefreshRate(float rate);
    void BeginFrame(XrState& xr);
    bool LocateEyes(XrState& xr);
    void EndFrame(std::span<const XrCompositionLayerProjectionView> views);

    std::unique_ptr<Device> _screen;
    std::unique_ptr<Connection> _connection; ///< Null while the runtime is lost.
    std::optional<RuntimeLost> _lostWhile;   ///< Found in `Present`, told at the next `Poll`.
    Clock::duration _retryPeriod;
    Clock::time_point _nextAttempt;

    XrSessionState _state = XR_SESSION_STATE_UNKNOWN;
    bool _running = false, _ended = false;
    float _refreshRate = 0;
    std::optional<XrFrameState> _frame; ///< Between xrBeginFrame and xrEndFrame.
    std::array<XrView, 2> _views{};
    std::array<DeviceView::Eye, 2> _eyes;
};

} // namespace Engine::OpenXr
