#pragma once

#include "engine/core/object.h"
#include "engine/reactive/subject.h"
#include "engine/scene/node.h"
#include "vr_input/xr/xr_types.h"

namespace XrHandlers {

class EngineXrHandler;

/// Finds out which headset platform is running, sets it up, and hands out its way of following the hands. The
/// application's locator makes it on first use, on the node that outlives the scenes.
class XrHandler final : public Engine::Component, public IXrHandler {
public:
    XrHandler();
    /// Empty without the application's locator.
    static Engine::Ref<XrHandler> Instance();

    /// Has no value until a device is active; then `OculusQuest`, `daydream`, `cardboard`, `PlayStationVR` or `None`.
    const Engine::ReadOnlyReactiveProperty<SupportedXrDevices>& LoadedPlatform() const { return _platform; }
    /// `None` while the headset's runtime is lost, when the window works as at a desk.
    SupportedXrDevices ActivePlatform() const;
    /// A value written here is taken as if a device had reported it.
    SupportedXrDevicesProperty& PlatformProperty() { return _platformOverride; }
    static SupportedXrDevices SupportedXrDeviceByName(std::string_view name);
    /// True when the headset's runtime goes away, false when it answers again.
    static Engine::Observable<bool> HeadsetLost();
    /// When a headset that was lost is active again. `LoadedPlatform` keeps its value through the loss, so whoever set
    /// up the platform does it again here.
    static Engine::Observable<> HeadsetBack();

    XrHandlers::EngineXrHandler& EngineXrHandler();
    Engine::Observable<bool> LeftHandAcquired() override { return Hands().LeftHandAcquired(); }
    Engine::Observable<bool> RightHandAcquired() override { return Hands().RightHandAcquired(); }
    Engine::Observable<Movement> LeftHandMovement() override { return Hands().LeftHandMovement(); }
    Engine::Observable<Movement> RightHandMovement() override { return Hands().RightHandMovement(); }
    static Engine::Observable<> OnBeforeRenderAsObservable();

private:
    void OnCreate() override;
    void Init(SupportedXrDevices platform);
    void InitOculus();
    void RunFastest();
    IXrHandler& Hands();

    SupportedXrDevicesProperty _platformOverride;
    Engine::ReadOnlyReactiveProperty<SupportedXrDevices> _platform;
    std::unique_ptr<IXrHandler> _activeHandler;
};

} // namespace XrHandlers
