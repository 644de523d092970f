/*
 * Connects to the OpenXR runtime and finds a headset. The constructor first creates an instance
 * with those wanted extensions that the runtime offers, then asks for a head-mounted system and
 * its name. Paths, extension functions and the session are later obtained through that instance.
 */
#include "engine/devices/backend/openxr_system.h"

#include "engine/devices/device_error.h"

#include <algorithm>
#include <cstdlib>

namespace Engine::OpenXr {
namespace {

// None of these is compulsory here; the code that needs one checks for it with Has.
constexpr const char* WantedExtensions[] = {"XR_KHR_opengl_enable", "XR_KHR_opengl_es_enable", "XR_MNDX_egl_enable",
                                            XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME};

} // namespace

System::System() {
    // Having no runtime is ordinary at a desk, but the loader prints a page about it.
    ::setenv("XR_LOADER_DEBUG", "none", /*overwrite*/ 0);
    // Must follow the setenv, as the loader reads the variable when it is first called, and
    // precede the calls below, which need the instance.
    CreateInstance();

    const XrSystemGetInfo request{.type = XR_TYPE_SYSTEM_GET_INFO, .formFactor = XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY};
    if (XR_FAILED(xrGetSystem(Instance(), &request, &_id)))
        throw DeviceError("The OpenXR runtime finds no headset. Connect one, or use --device window.");
    XrSystemProperties properties{XR_TYPE_SYSTEM_PROPERTIES};
    Check(xrGetSystemProperties(Instance(), _id, &properties), "describe the headset");
    _name = properties.systemName;
}

void System::CreateInstance() {
    const DeviceError noRuntime("No OpenXR runtime answers. Start your headset's software (XR_RUNTIME_JSON can name "
                                "it), or use --device window.");
    std::uint32_t count = 0;
    // Asked once without Check, because this is where a missing runtime shows, and its message
    // should say how to start one.
    if (XR_FAILED(xrEnumerateInstanceExtensionProperties(nullptr, 0, &count, nullptr))) throw noRuntime;
    const auto offered = Enumerate<XrExtensionProperties>(
        "list its extensions", [](auto... list) { return xrEnumerateInstanceExtensionProperties(nullptr, list...); },
        {XR_TYPE_EXTENSION_PROPERTIES});

    // Asking for an extension that is not offered makes xrCreateInstance fail, so the wish list is
    // filtered. `_extensions` therefore records what is enabled, not everything that the runtime
    // offers.
    std::vector<const char*> enabled;
    for (const char* wanted : WantedExtensions)
        if (std::ranges::any_of(offered,
                                [&](const auto& one) { return std::string_view(one.extensionName) == wanted; }))
            enabled.push_back(wanted);
    _extensions.insert(enabled.begin(), enabled.end());

    const XrInstanceCreateInfo info{.type = XR_TYPE_INSTANCE_CREATE_INFO,
                                    .applicationInfo = {.applicationName = "Osmira",
                                                        .engineName = "Osmira",
                                                        .apiVersion = XR_MAKE_VERSION(1, 0, 0)},
                                    .enabledExtensionCount = std::uint32_t(enabled.size()),
                                    .enabledExtensionNames = enabled.data()};
    XrInstance instance = XR_NULL_HANDLE;
    if (XR_FAILED(xrCreateInstance(&info, &instance))) throw noRuntime;
    _instance.reset(instance);
}

XrPath System::PathOf(const std::string& text) const {
    XrPath path = XR_NULL_PATH;
    Check(xrStringToPath(Instance(), text.c_str(), &path), "accept the path " + text);
    return path;
}

} // namespace Engine::OpenXr
