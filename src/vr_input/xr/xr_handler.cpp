/*
 * Picks the platform from the active device or from an override, sets it up, and chooses who
 * follows the hands. Each new value of `_platform` runs `Init`; a recovery after a loss can leave
 * that value as it was, so `HeadsetBack` restores the refresh rate on its own. Until an
 * `OculusHandler` is made, the component `EngineXrHandler` answers for the hands.
 */
#include "vr_input/xr/xr_handler.h"

#include "engine/app/frame_rate.h"
#include "engine/reactive/frame_streams.h"
#include "foundation/application/application_controller.h"
#include "vr_input/xr/engine_xr_handler.h"
#include "vr_input/xr/oculus_handler.h"

using namespace Engine;

namespace XrHandlers {
namespace {

using enum SupportedXrDevices;

// The name is read when the device turns active, and one that gives the same platform as before is
// dropped, so a return of the same headset brings no second value.
Observable<SupportedXrDevices> LoadedAndActiveDevice() {
    return EveryFrame()
        .StartWith({})
        .Select([] { return Service<Xr>().IsActive(); })
        .DistinctUntilChanged()
        .WhereIs(true)
        .Select([] { return XrHandler::SupportedXrDeviceByName(Service<Xr>().DeviceName()); })
        .DistinctUntilChanged();
}

/// A headset is worked as the platform that it names, so that every kind that the input handler knows gets its
/// hands; the bare runtime's name stands for its standalone headset.
SupportedXrDevices PlatformOf(SupportedXrDevices device) {
    return device == Oculus ? OculusQuest : device;
}

} // namespace

// The override's initial value is skipped, or it would count as a reported device. Overrides pass
// through `PlatformOf` too, so `Oculus` written there becomes `OculusQuest`.
XrHandler::XrHandler() : _platform(LoadedAndActiveDevice().Merge(_platformOverride.Skip(1)).Select(&PlatformOf)) {}

SupportedXrDevices XrHandler::ActivePlatform() const {
    return Service<Xr>().State().lost ? None : _platform.Value();
}

SupportedXrDevices XrHandler::SupportedXrDeviceByName(std::string_view name) {
    // clang-format off
    static constexpr std::pair<std::string_view, SupportedXrDevices> Names[] = {
        {"WindowsMR", WindowsMR}, {"Oculus", Oculus}, {"oculus display", Oculus},
        {"OculusStandalone", OculusStandalone}, {"OculusAndroid", OculusAndroid}, {"OculusGo", OculusGo},
        {"OculusQuest", OculusQuest}, {"OpenVR", OpenVR}, {"OpenVR Display", OpenVR}, {"daydream", daydream},
        {"cardboard", cardboard}, {"Hololens", Hololens}, {"OpenVR_WMR", OpenVR_WMR}, {"OpenVR_Oculus", OpenVR_Oculus},
        {"OpenVR_Vive", OpenVR_Vive}, {"PlayStationVR", PlayStationVR}};
    // clang-format on
    for (const auto& [known, device] : Names)
        if (known == name) return device;
    // Unknown names, and spellings that differ in case, end here.
    return None;
}

Observable<bool> XrHandler::HeadsetLost() {
    return EveryFrame()
        .StartWith({})
        .Select([] { return Service<Xr>().State().lost; })
        .DistinctUntilChanged()
        .SkipWhile(std::logical_not<bool>());
}

// An answering runtime is not yet an active one, so each recovery waits for the first active
// frame; a newer recovery replaces a wait still under way.
Observable<> XrHandler::HeadsetBack() {
    return HeadsetLost().WhereIs(false).SelectSwitch(
        [] { return EveryFrame().StartWith({}).Where([] { return Service<Xr>().IsActive(); }).First(); });
}

void XrHandler::OnCreate() {
    _platform.Subscribe([this](SupportedXrDevices platform) { Init(platform); }).AddTo(Disposable());
    // The hands' handler lives on; only the runtime is new.
    HeadsetBack()
        .Subscribe([this] {
            if (ActivePlatform() == OculusQuest) RunFastest();
        })
        .AddTo(Disposable());
}

void XrHandler::Init(SupportedXrDevices platform) {
    if (platform == OculusQuest) InitOculus();
    if (platform == PlayStationVR) Service<FrameRate>().target = 120;
}

void XrHandler::InitOculus() {
    RunFastest();
    _activeHandler = std::make_unique<OculusHandler>();
}

void XrHandler::RunFastest() {
    Xr& xr = Service<Xr>();
    // The maximum of an empty range is undefined, so without a list the rates stay as they are.
    if (xr.State().refreshRates.empty()) return;
    const float fastest = std::ranges::max(xr.State().refreshRates);
    xr.SetRefreshRate(fastest);
    Service<FrameRate>().target = int(fastest);
}

EngineXrHandler& XrHandler::EngineXrHandler() {
    return GetNode().GetOrAdd<XrHandlers::EngineXrHandler>();
}

IXrHandler& XrHandler::Hands() {
    // Decided at each call: a stream taken earlier stays with the handler that gave it.
    return _activeHandler ? *_activeHandler : EngineXrHandler();
}

Observable<> XrHandler::OnBeforeRenderAsObservable() {
    return Service<Xr>().BeforeRender();
}

} // namespace XrHandlers
