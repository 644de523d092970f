#pragma once

#include "engine/engine.h"

namespace Presenters {

/// Hands out places for items side by side: on three tiers of a ring around the origin, and then on wider rings.
class SortingRings {
public:
    explicit SortingRings(float scale) : _scale(scale) {}
    /// It faces away from the centre.
    Pose Next();

private:
    float _scale;
    float _radius = 1.5f, _step = 24, _tier = 0;
    int _slot = 0;
};

} // namespace Presenters
