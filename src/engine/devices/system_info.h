#pragma once

#include "engine/reactive/subject.h"

#include <optional>

namespace Engine {

enum class ScreenOrientation { Any, Portrait, Landscape };
/// Whether the screen may dim and sleep while nobody touches the machine, as the system's settings say, or never.
enum class ScreenSleep { SystemSetting, Never };

/// What the operating system says of the machine, as `Service<SystemInfo>()`.
class SystemInfo {
public:
    /// In megabytes, of the machine.
    static int MemorySize();
    /// In megabytes: what the device's profile says, or else the machine's.
    int DeviceMemory() const { return _deviceMemory ? *_deviceMemory : MemorySize(); }
    Observable<> LowMemory() const { return _lowMemory; }
    float ScreenDpi() const { return _screenDpi; }
    /// A wish, for a device whose screen can turn. A desktop's window stays as it is.
    ScreenOrientation RequestedOrientation() const { return _orientation; }
    void RequestOrientation(ScreenOrientation orientation) { _orientation = orientation; }
    /// Kept by the window while it is open; one who only watches has nothing to press.
    ScreenSleep GetScreenSleep() const { return _screenSleep; }
    void SetScreenSleep(ScreenSleep sleep) { _screenSleep = sleep; }
    /// Whether the device can show augmented reality.
    bool HasAugmentedReality() const { return _augmentedReality; }

    // For a device or a test.
    void ReportLowMemory() { _lowMemory.OnNext(); }
    void SetScreenDpi(float dpi) { _screenDpi = dpi; }
    void SetDeviceMemory(std::optional<int> megabytes) { _deviceMemory = megabytes; }
    void SetAugmentedReality(bool has) { _augmentedReality = has; }

private:
    Subject<> _lowMemory;
    float _screenDpi = 96;
    std::optional<int> _deviceMemory;
    ScreenOrientation _orientation = ScreenOrientation::Any;
    ScreenSleep _screenSleep = ScreenSleep::SystemSetting;
    bool _augmentedReality = true;
};

} // namespace Engine
