#pragma once

#include "engine/devices/backend/openxr_common.h"

#include <set>
#include <string>

namespace Engine::OpenXr {

/// The connection to the runtime, and the headset that it offers. Needs no graphics yet.
class System {
public:
    /// Throws a `DeviceError` when no runtime answers, or it has no headset.
    System();

    XrInstance Instance() const { return _instance.get(); }
    XrSystemId Id() const { return _id; }
    const std::string& Name() const { return _name; }
    bool Has(const char* extension) const { return _extensions.contains(extension); }
    XrPath PathOf(const std::string& text) const;

    /// An extension's function, which the loader does not export.
    template <class Pointer>
    Pointer Function(const char* name) const {
        PFN_xrVoidFunction function = nullptr;
        Check(xrGetInstanceProcAddr(Instance(), name, &function), std::string("provide ") + name);
        return reinterpret_cast<Pointer>(function);
    }

    /// A session on the thread's current GL context, through the Xlib or the EGL binding, whichever fits it.
    Owned<XrSession> CreateSession() const;

private:
    void CreateInstance();

    Owned<XrInstance> _instance{nullptr, xrDestroyInstance};
    XrSystemId _id = XR_NULL_SYSTEM_ID;
    std::string _name;
    std::set<std::string> _extensions;
};

} // namespace Engine::OpenXr
