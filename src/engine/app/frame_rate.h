#pragma once

namespace Engine {

/// How many frames a second the main loop runs at most, as `Service<FrameRate>()`. A real headset sets its own pace.
struct FrameRate {
    int target = 60; ///< 0 for no limit.
};

} // namespace Engine
