#pragma once

namespace InputElements {

/// How far a trigger must travel, from 0 to 1.
struct TriggerSettings {
    float holdStartedThreshold = 0.5f;
    float holdCompletedThreshold = 0.5f;
    float clickThreshold = 1;
};

} // namespace InputElements
