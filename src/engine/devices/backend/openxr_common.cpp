/*
 * Turns OpenXR result codes into exceptions whose text names the step that failed and the code,
 * spelled out where the OpenXR headers know it.
 */
#include "engine/devices/backend/openxr_common.h"

#include "engine/devices/device_error.h"

#include <fmt/format.h>
#include <openxr/openxr_reflection.h>

namespace Engine::OpenXr {
namespace {

// xrResultToString needs an instance, and the likeliest failures come before there is one.
std::string NameOf(XrResult result) {
// Becomes one comparison for each code in the header's list; a number outside it falls through to
// the last return.
#define OSMIRA_RESULT_NAME(name, value)                                                                                \
    if (result == name) return #name;
    XR_LIST_ENUM_XrResult(OSMIRA_RESULT_NAME)
#undef OSMIRA_RESULT_NAME
        return fmt::format("error {}", int(result));
}

} // namespace

// Both losses also count as failures, so they must be tested first, or HeadsetDevice would not
// catch them and reconnect. Successes are returned because some differ, such as
// XR_EVENT_UNAVAILABLE.
XrResult Check(XrResult result, std::string_view step) {
    if (result == XR_ERROR_INSTANCE_LOST || result == XR_ERROR_SESSION_LOST)
        throw RuntimeLost(fmt::format("The OpenXR runtime was lost while trying to {} ({}).", step, NameOf(result)));
    if (XR_FAILED(result))
        throw DeviceError(fmt::format("The OpenXR runtime failed to {} ({}). Restart the headset's software, or use "
                                      "--device window.",
                                      step, NameOf(result)));
    return result;
}

} // namespace Engine::OpenXr
