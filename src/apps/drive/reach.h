#pragma once

#include "apps/drive/target.h"

/// Finds where to point so that the application's own rays, against colliders and canvases, meet a target first.
/// The middle of a rib's bounds is thin air, and half of it may lie behind the sternum. All throw a `Failure` that
/// says what is in the way.
namespace Drive::Reach {

/// A pixel of the screen.
Engine::Vec2 WithMouse(const Target& target);
/// A point of the world, on the target's surface, that a ray from `origin` meets.
Engine::Vec3 From(Engine::Vec3 origin, const Target& target);
/// The middle of the target, whether or not anything can reach it.
Engine::Vec3 Middle(const Target& target);

} // namespace Drive::Reach
