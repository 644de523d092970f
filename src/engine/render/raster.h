#pragma once

#include "engine/core/math.h"

namespace Engine {

/// Twice the area of the triangle as seen along z: positive where a, b and c turn from +x towards +y.
inline float ProjectedArea(Vec3 a, Vec3 b, Vec3 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// Calls `cover(x, y, depth, u, v)` for each cell of [low, high) whose centre the triangle covers as seen along z, with
/// the triangle's z there and the weights of b and c. `area` is its `ProjectedArea`, which must not be 0.
template <class Cover>
void Rasterise(Vec3 a, Vec3 b, Vec3 c, float area, glm::ivec2 low, glm::ivec2 high, Cover cover) {
    for (int y = low.y; y < high.y; ++y) {
        for (int x = low.x; x < high.x; ++x) {
            const float dx = x + 0.5f - a.x, dy = y + 0.5f - a.y;
            const float u = (dx * (c.y - a.y) - dy * (c.x - a.x)) / area,
                        v = (dy * (b.x - a.x) - dx * (b.y - a.y)) / area;
            if (u >= 0 && v >= 0 && u + v <= 1) cover(x, y, a.z + u * (b.z - a.z) + v * (c.z - a.z), u, v);
        }
    }
}

} // namespace Engine
