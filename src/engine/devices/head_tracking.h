#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Gives its node, the main camera's, the pose of the user's head. The node's parent is the tracking space, with its
/// origin on the floor. Without an active headset it leaves the node alone.
class HeadTracking final : public Component {
private:
    void OnEnable() override;
    void OnDisable() override { _everyFrame.Clear(); }
    void Follow();

    SerialDisposable _everyFrame;
};

} // namespace Engine
