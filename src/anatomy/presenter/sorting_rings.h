#pragma once

#include "engine/scene/node.h"

namespace Presenters {

/// Hands out places for items side by side: on three tiers of a ring around the origin, and then on wider rings.
class SortingRings {
public:
    explicit SortingRings(float scale) : _scale(scale) {}
    /// It faces away from the centre.
    Engine::Pose Next();

private:
    float _scale;
    float _radius = 1.5f, _step = 24, _tier = 0;
    int _slot = 0;
};

/// Hands out places at a desk, where the user sees only what the window shows: in columns to either side of the body,
/// from the top down and from the body outwards, facing the camera, and none where a docked panel would hide it. When
/// they run out, the next ones stand a little nearer.
class SortingColumns {
public:
    struct View {
        Engine::Pose camera;
        float fieldOfView = 60; ///< Up the window, in degrees.
        float aspect = 1;       ///< Width by height.
        float depth = 2;        ///< Along the line of sight, to the body.
        /// What the docked panels hide, in metres across and up the view at `depth`, from the line of sight.
        std::vector<Engine::Rect> covered;
    };
    explicit SortingColumns(const View& view);
    /// It faces the camera.
    Engine::Pose Next();

private:
    View _view;
    float _halfHeight, _halfWidth;
    int _rows, _columns, _slot = 0;
};

} // namespace Presenters
