#pragma once

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace Engine {

class Node;

enum class Axis { X, Y, Z };

// Each has the node as its target.

Tween TweenPosition(Node& node, Vec3 end, Seconds duration);
Tween TweenLocalPosition(Node& node, Vec3 end, Seconds duration);
/// To a point that stays where it is in `frame`, however that moves or is scaled meanwhile; `end` is in the world as
/// the tween is made.
Tween TweenPosition(Node& node, const Ref<Node>& frame, Vec3 end, Seconds duration);
/// One coordinate only, so that others may move the rest.
Tween TweenPosition(Node& node, Axis axis, float end, Seconds duration);
Tween TweenLocalPosition(Node& node, Axis axis, float end, Seconds duration);
/// By the shortest way.
Tween TweenRotation(Node& node, Quat end, Seconds duration);
Tween TweenLocalRotation(Node& node, Quat end, Seconds duration);
/// Turns about an axis of the node's own by any angle, also more than a full turn.
Tween TweenSpin(Node& node, Vec3 localAxis, float degrees, Seconds duration);
Tween TweenScale(Node& node, Vec3 end, Seconds duration);
Tween TweenScale(Node& node, float end, Seconds duration);
Tween TweenScale(Node& node, Axis axis, float end, Seconds duration);
/// Swings out by `punch` and dies down to where it began. `vibrato` is in swings a second; `elasticity`, from 0 to 1,
/// says how far it overshoots the other way.
Tween TweenPunchPosition(Node& node, Vec3 punch, Seconds duration, int vibrato = 10, float elasticity = 1);
Tween TweenPunchScale(Node& node, Vec3 punch, Seconds duration, int vibrato = 10, float elasticity = 1);

} // namespace Engine
