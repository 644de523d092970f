#pragma once

#include "engine/scene/node.h"

#include <optional>

namespace Engine {

/// Keeps its node over walkable ground, at a height: a step over the edge is taken back to it. Where there is no ground
/// near, as before an environment is loaded, the node moves freely.
class NavAgent final : public Component {
public:
    float BaseOffset() const { return _baseOffset; }
    void SetBaseOffset(float offset) { _baseOffset = offset; }
    /// Stands the node on the ground nearest to `position`. False, and no move, if there is none near.
    bool Warp(Vec3 position);

private:
    void OnLateFrame() override;

    float _baseOffset = 0;
    /// The height at which the node was last put, which gives its feet after the offset has changed.
    float _appliedOffset = 0;
    std::optional<Vec3> _settledAt;
};

} // namespace Engine
