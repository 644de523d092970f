#pragma once

#include "engine/scene/node.h"

namespace Viewer {
class WindowDock;
}

/// Brings the scan viewer's panels to the user's right whenever they open, clear of a volume straight ahead. In a
/// window they stay at its right edge. The node's origin is the middle of the panels' right edge.
class DicomWindow final : public Engine::Component {
public:
    /// In metres.
    explicit DicomWindow(float width);

private:
    void OnEnable() override;

    float _width;
    Engine::Ref<Viewer::WindowDock> _dock;
};
