/*
 * Drives an OpenXR session as a device, beside a screen device that it owns. Poll lets the screen
 * read its input, then handles runtime events, waits for the next frame and fills the XrState;
 * Present draws both eyes, ends that frame and mirrors the left eye. `_frame` links the two: it is
 * set while a frame is open, and Present or, failing that, the next Poll ends it. A RuntimeLost
 * from either leads to Lose, after which Present goes to the screen and Poll tries at intervals to
 * connect again.
 */
#include "engine/devices/backend/openxr_device.h"

#include "engine/core/log.h"
#include "engine/devices/device_error.h"

#include <algorithm>
#include <cmath>

namespace Engine::OpenXr {
namespace {

constexpr XrViewConfigurationType Stereo = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;

HeadsetKind KindOf(std::string_view name) {
    const auto mentions = [&](std::string_view word) { return name.find(word) != name.npos; };
    // The longer name is tested first, because "Quest 2" also contains "Quest". "Oculus Quest2"
    // gives LinkQuest2, while "Quest 3" falls to the next line and gives LinkQuest.
    if (mentions("Quest 2") || mentions("Quest2")) return HeadsetKind::LinkQuest2;
    if (mentions("Quest")) return HeadsetKind::LinkQuest;
    return mentions("CV1") ? HeadsetKind::RiftCv1 : HeadsetKind::Other;
}

XrEnvironmentBlendMode ChooseBlendMode(const System& system) {
    const auto modes = Enumerate<XrEnvironmentBlendMode>("list its blend modes", [&](auto... list) {
        return xrEnumerateEnvironmentBlendModes(system.Instance(), system.Id(), Stereo, list...);
    });
    // An empty list counts as opaque, which also keeps front() from being called on an empty
    // vector. Otherwise the first mode is taken, as runtimes list them by preference.
    const bool opaque = modes.empty() || std::ranges::count(modes, XR_ENVIRONMENT_BLEND_MODE_OPAQUE);
    return opaque ? XR_ENVIRONMENT_BLEND_MODE_OPAQUE : modes.front();
}

} // namespace

// The parameter has a name of its own so that `system` below means the member, not the moved-from
// argument. Members are built in the order of their declaration, and tracking needs the finished
// session.
HeadsetDevice::Connection::Connection(System offered)
    : system(std::move(offered)),
      session(system.CreateSession()),
      tracking(system, session.get()),
      blendMode(ChooseBlendMode(system)) {
    // The last argument fills in `type` on each element before the runtime writes to it, which
    // OpenXR requires.
    const auto views = Enumerate<XrViewConfigurationView>("describe the eyes",
                                                          [&](auto... list) {
                                                              return xrEnumerateViewConfigurationViews(
                                                                  system.Instance(), system.Id(), Stereo, list...);
                                                          },
                                                          {XR_TYPE_VIEW_CONFIGURATION_VIEW});
    // The rest of the class indexes the eyes as 0 (left) and 1 (right) in arrays of two, so any
    // other count is refused here.
    if (views.size() != 2) throw DeviceError("The headset has no stereo display. Use --device window.");
    for (const auto& view : views) swapchains.emplace_back(session.get(), view);
}

// The session is created on the screen's GL context, so that context must be current by now. A
// failure here reaches the caller, unlike one in Reconnect.
HeadsetDevice::HeadsetDevice(System system, std::unique_ptr<Device> screen, Clock::duration retryPeriod)
    : _screen(std::move(screen)),
      _connection(std::make_unique<Connection>(std::move(system))),
      _retryPeriod(retryPeriod) {}

// Members are destroyed in reverse order, so the connection goes before the screen whose context
// it uses.
HeadsetDevice::~HeadsetDevice() = default;

void HeadsetDevice::Poll(Input& input, XrState& xr) {
    _screen->Poll(input, xr);
    if (!_connection) return Reconnect(xr);
    try {
        // A loss found in Present is thrown again here, so that Lose has a single caller with an
        // XrState to change. The exchange empties the optional, so the loss is told once.
        if (_lostWhile) throw *std::exchange(_lostWhile, std::nullopt);
        PollHeadset(xr);
    } catch (const RuntimeLost& error) {
        Lose(xr, error);
    }
}

void HeadsetDevice::PollHeadset(XrState& xr) {
    if (_frame) EndFrame({}); // The last frame was not presented.
    // The name comes a frame ahead of `active`, so that whoever waits for the one can read the other.
    if (xr.deviceName.empty()) return Describe(xr);

    // The application asks for a rate by writing it to xr.refreshRate. With 90 in use and 120
    // written, 120 is requested; the last line then writes back the rate in force, so a declined
    // request is not repeated every frame.
    if (xr.refreshRate != _refreshRate) RequestRefreshRate(xr.refreshRate);
    // Events come before the lines below, which report the `_state` and `_running` that Enter
    // sets.
    HandleEvents();
    xr.active = _running;
    xr.inputFocus = _state == XR_SESSION_STATE_FOCUSED;
    xr.vrFocus = xr.inputFocus || _state == XR_SESSION_STATE_VISIBLE;
    if (_running && !_ended) BeginFrame(xr);
    xr.refreshRate = _refreshRate;
}

// The open frame is forgotten rather than ended, since its session is dead. Resetting the whole
// XrState also empties deviceName, which makes PollHeadset call Describe after a reconnection.
void HeadsetDevice::Lose(XrState& xr, const RuntimeLost& why) {
    Log::Warning("Going on in the window until the headset answers again. {}", why.what());
    _frame.reset();
    _running = false;
    _state = XR_SESSION_STATE_UNKNOWN;
    _refreshRate = 0;
    _connection.reset();
    xr = {.lost = true};
    _nextAttempt = Clock::now() + _retryPeriod;
}

void HeadsetDevice::Reconnect(XrState& xr) {
    if (Clock::now() < _nextAttempt) return;
    // Set before the attempt, so that a failed one also waits a full period. With a period of 5 s,
    // a loss at 100 s is followed by attempts from 105 s and 110 s on.
    _nextAttempt = Clock::now() + _retryPeriod;
    try {
        _connection = std::make_unique<Connection>(System());
    } catch (const DeviceError&) {
        return; // Still gone; the loss was reported.
    }
    Log::Info("The headset answers again.");
    xr.lost = false; // Without a name, the next poll describes the headset.
}

void HeadsetDevice::Describe(XrState& xr) {
    xr.deviceName = "Oculus"; // Every headset is worked through the Touch layout.
    xr.headset = KindOf(_connection->system.Name());
    xr.inputFocus = xr.vrFocus = false;
    // Without the extension refreshRates stays empty, which tells BeginFrame to work the rate out
    // from the frame timing.
    if (!_connection->system.Has(XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME)) return;
    const auto enumerate =
        _connection->system.Function<PFN_xrEnumerateDisplayRefreshRatesFB>("xrEnumerateDisplayRefreshRatesFB");
    xr.refreshRates = Enumerate<float>("list its refresh rates",
                                       [&](auto... list) { return enumerate(_connection->session.get(), list...); });
    const auto get = _connection->system.Function<PFN_xrGetDisplayRefreshRateFB>("xrGetDisplayRefreshRateFB");
    Check(get(_connection->session.get(), &_refreshRate), "name its refresh rate");
    xr.refreshRate = _refreshRate;
}

void HeadsetDevice::RequestRefreshRate(float rate) {
    if (!_connection->system.Has(XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME)) return;
    // The runtime may decline; it sends an event if the rate does change.
    _connection->system.Function<PFN_xrRequestDisplayRefreshRateFB>("xrRequestDisplayRefreshRateFB")(
        _connection->session.get(), rate);
}

// Drains the queue. The buffer is made afresh on each turn because the runtime overwrites its
// `type`, which must be the buffer type again for the next call.
void HeadsetDevice::HandleEvents() {
    for (;;) {
        XrEventDataBuffer event{XR_TYPE_EVENT_DATA_BUFFER};
        if (Check(xrPollEvent(_connection->system.Instance(), &event), "report its events") == XR_EVENT_UNAVAILABLE)
            return;
        if (event.type == XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED)
            Enter(reinterpret_cast<const XrEventDataSessionStateChanged&>(event).state);
        else if (event.type == XR_TYPE_EVENT_DATA_DISPLAY_REFRESH_RATE_CHANGED_FB)
            _refreshRate = reinterpret_cast<const XrEventDataDisplayRefreshRateChangedFB&>(event).toDisplayRefreshRate;
        else if (event.type == XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING)
            Enter(XR_SESSION_STATE_LOSS_PENDING);
    }
}

// Follows the session's life. Frames may be waited for only between xrBeginSession and
// xrEndSession, and `_running` marks that span. `_ended` is never cleared, so WantsToQuit stays
// true once the runtime has asked for an exit.
void HeadsetDevice::Enter(XrSessionState state) {
    _state = state;
    if (state == XR_SESSION_STATE_READY) {
        const XrSessionBeginInfo info{.type = XR_TYPE_SESSION_BEGIN_INFO, .primaryViewConfigurationType = Stereo};
        Check(xrBeginSession(_connection->session.get(), &info), "begin the session");
        _running = true;
    } else if (state == XR_SESSION_STATE_STOPPING) {
        _running = false;
        Check(xrEndSession(_connection->session.get()), "end the session");
    } else if (state == XR_SESSION_STATE_EXITING) {
        _ended = true;
    } else if (state == XR_SESSION_STATE_LOSS_PENDING) {
        throw RuntimeLost("The OpenXR runtime is about to lose its instance.");
    }
}

void HeadsetDevice::BeginFrame(XrState& xr) {
    XrFrameState frame{XR_TYPE_FRAME_STATE};
    const XrFrameWaitInfo wait{XR_TYPE_FRAME_WAIT_INFO};
    // Blocks until the runtime wants the next frame, which is what paces the main loop while the
    // session runs.
    Check(xrWaitFrame(_connection->session.get(), &wait, &frame), "time a frame");
    const XrFrameBeginInfo begin{XR_TYPE_FRAME_BEGIN_INFO};
    Check(xrBeginFrame(_connection->session.get(), &begin), "begin a frame");
    _frame = frame;

    // The period is in nanoseconds: 11,111,111 gives about 90.0, rounded to 90. Filling the list
    // means that this happens once per connection.
    if (xr.refreshRates.empty() && frame.predictedDisplayPeriod > 0) {
        _refreshRate = std::round(1e9f / float(frame.predictedDisplayPeriod));
        xr.refreshRates = {_refreshRate};
    }
    // Must precede LocateEyes, which expresses the eyes relative to the head pose read here.
    _connection->tracking.Read(frame.predictedDisplayTime, xr);
    if (!LocateEyes(xr)) _frame->shouldRender = XR_FALSE;
}

bool HeadsetDevice::LocateEyes(XrState& xr) {
    const XrViewLocateInfo info{.type = XR_TYPE_VIEW_LOCATE_INFO,
                                .viewConfigurationType = Stereo,
                                .displayTime = _frame->predictedDisplayTime,
                                .space = _connection->tracking.Floor()};
    XrViewState state{XR_TYPE_VIEW_STATE};
    std::uint32_t count = 0;
    _views.fill({XR_TYPE_VIEW});
    Check(xrLocateViews(_connection->session.get(), &info, &state, _views.size(), &count, _views.data()),
          "locate the eyes");
    constexpr XrViewStateFlags Valid = XR_VIEW_STATE_ORIENTATION_VALID_BIT | XR_VIEW_STATE_POSITION_VALID_BIT;
    // Returns before xr.eyes and `_eyes` are touched, so they keep their last values; the caller
    // then marks the frame as not to be drawn.
    if ((state.viewStateFlags & Valid) != Valid) return false;

    // Takes the head's pose out of each eye's. With an unturned head at (0, 1.6, 0), an eye at
    // (0.03, 1.6, 0) becomes (0.03, 0, 0).
    const Quat toHead = glm::inverse(xr.head.pose.rotation);
    for (std::size_t eye = 0; eye < _views.size(); ++eye) {
        const Pose pose = ToPose(_views[eye].pose);
        const XrFovf& fov = _views[eye].fov;
        xr.eyes[eye] = {toHead * (pose.position - xr.head.pose.position), toHead * pose.rotation};
        // The angles are signed radians from the line of sight, and their tangents are the
        // picture's edges at distance 1: 45 degrees to either side gives -1 and 1.
        _eyes[eye] = {xr.eyes[eye],
                      {glm::tan(Vec2(fov.angleLeft, fov.angleDown)), glm::tan(Vec2(fov.angleRight, fov.angleUp))}};
    }
    return true;
}

void HeadsetDevice::Present(const Painter& paint) {
    if (!_connection) return _screen->Present(paint);
    try {
        PresentHeadset(paint);
    } catch (const RuntimeLost& error) {
        _lostWhile.emplace(error); // Poll tells the application.
    }
}

void HeadsetDevice::PresentHeadset(const Painter& paint) {
    if (!_frame) return;
    // The frame was begun, so it must be ended even when the runtime wants no picture or the eyes
    // could not be located.
    if (!_frame->shouldRender) return EndFrame({});

    const auto viewOf = [&](std::size_t eye) {
        return DeviceView{.framebuffer = _connection->swapchains[eye].Canvas().Name(),
                          .size = _connection->swapchains[eye].Canvas().Size(),
                          .eye = _eyes[eye],
                          .ownPicture = true};
    };
    paint(std::array{viewOf(0), viewOf(1)});
    std::array<XrCompositionLayerProjectionView, 2> views;
    // The runtime gets the pose and angles exactly as it gave them, in its own handedness, since
    // they must describe what the picture was drawn for.
    for (std::size_t eye = 0; eye < views.size(); ++eye) {
        views[eye] = {.type = XR_TYPE_COMPOSITION_LAYER_PROJECTION_VIEW,
                      .pose = _views[eye].pose,
                      .fov = _views[eye].fov,
                      .subImage = _connection->swapchains[eye].Submit()};
    }
    EndFrame(views);
    // The canvas still holds the left eye after Submit, so the window can be filled from it.
    _screen->Present([&](auto screen) { _connection->swapchains[0].Mirror(screen[0].framebuffer, screen[0].size); });
}

// No views means no layers: the frame is closed with nothing shown. `_frame` must be set.
void HeadsetDevice::EndFrame(std::span<const XrCompositionLayerProjectionView> views) {
    const XrCompositionLayerProjection projection{.type = XR_TYPE_COMPOSITION_LAYER_PROJECTION,
                                                  .space = _connection->tracking.Floor(),
                                                  .viewCount = std::uint32_t(views.size()),
                                                  .views = views.data()};
    const auto* layer = reinterpret_cast<const XrCompositionLayerBaseHeader*>(&projection);
    const XrFrameEndInfo info{.type = XR_TYPE_FRAME_END_INFO,
                              .displayTime = _frame->predictedDisplayTime,
                              .environmentBlendMode = _connection->blendMode,
                              .layerCount = views.empty() ? 0u : 1u,
                              .layers = views.empty() ? nullptr : &layer};
    // Cleared after its display time has been read but before Check can throw, so that a frame
    // whose end failed is not ended again by the next poll.
    _frame.reset();
    Check(xrEndFrame(_connection->session.get(), &info), "show a frame");
}

} // namespace Engine::OpenXr
