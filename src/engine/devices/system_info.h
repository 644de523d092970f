#pragma once

#include "engine/reactive/subject.h"

namespace Engine {

/// What the operating system says of the machine, as `Service<SystemInfo>()`.
class SystemInfo {
public:
    /// In megabytes.
    static int MemorySize();
    Observable<> LowMemory() const { return _lowMemory; }
    /// For a device or a test.
    void ReportLowMemory() { _lowMemory.OnNext(); }

private:
    Subject<> _lowMemory;
};

} // namespace Engine
