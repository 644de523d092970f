#pragma once

#include <openxr/openxr.h>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

/// A minimal OpenXR runtime, which the real loader opens. It enforces the order of calls that the standard demands,
/// and a test plays the user through `OpenXrRuntime()`. Under a whole application, it is lost while the file that
/// `TEST_OPENXR_LOST_WHILE` names exists.
namespace Testing {

struct OpenXrRuntimeState {
    static constexpr int EyeWidth = 64, EyeHeight = 48;
    static constexpr float EyeOffset = 0.03f;
    static constexpr XrFovf LeftFov{-0.9f, 0.7f, 0.8f, -0.6f}, RightFov{-0.7f, 0.9f, 0.8f, -0.6f};
    static constexpr XrDuration Period = 12'500'000;

    /// In the stage.
    struct Body {
        XrPosef pose{.orientation = {0, 0, 0, 1}};
        XrVector3f velocity{}, angularVelocity{};
        bool visible = true, active = true;
    };

    // Set by the test.
    bool hasHeadset = true, hasStage = true;
    bool lost = false; ///< Every call fails as on a lost instance, and no instance can be made, until it is cleared.
    std::vector<std::string> extensions{"XR_KHR_opengl_enable", "XR_KHR_opengl_es_enable", "XR_MNDX_egl_enable",
                                        "XR_FB_display_refresh_rate"};
    std::string profile = "/interaction_profiles/oculus/touch_controller";
    std::map<std::string, Body> bodies;       ///< "/user/head", "/user/hand/left", "/user/hand/right".
    std::map<std::string, XrVector2f> inputs; ///< By full path; a button or a trigger uses x.
    std::deque<XrSessionState> comingStates;

    // Seen by the runtime.
    XrSessionState state = XR_SESSION_STATE_UNKNOWN;
    XrStructureType binding = XR_TYPE_UNKNOWN;
    bool running = false;
    float refreshRate = 80;
    int frames = 0, framesShown = 0;
    std::array<std::vector<std::uint8_t>, 2> eyePixels; ///< RGBA, bottom row first.
};

OpenXrRuntimeState& OpenXrRuntime();

} // namespace Testing
