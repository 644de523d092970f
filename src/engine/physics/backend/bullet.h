/*
 * Converts vectors between the engine's type and Bullet's, component by component, with no change
 * of scale.
 */
#pragma once

#include "engine/core/math.h"

#include <LinearMath/btVector3.h>

namespace Engine::Detail {

inline btVector3 ToBullet(Vec3 vector) {
    return {vector.x, vector.y, vector.z};
}

inline Vec3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

} // namespace Engine::Detail
