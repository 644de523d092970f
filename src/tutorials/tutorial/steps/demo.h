#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "tutorials/tutorial/tutorial_animation_container.h"

namespace Engine {
class Renderer;
}
namespace InputElements {
class Button;
}

/// What the steps' demonstrations have in common: a trigger that is pulled, a part that glows, and the endless loop.
namespace Tutorial::TutorialTasks::Demo {

/// The presses and releases from now on: a button tells its present state to a new subscriber, which is none.
Engine::Observable<> Presses(const InputElements::Button& button);
Engine::Observable<> Releases(const InputElements::Button& button);
/// Turns and moves the trigger to the pose of `pose` together.
Engine::Tween PressTrigger(const AnimationControllerContainer& controller, const Engine::Node& pose,
                           Engine::Seconds duration);
/// Back to where it stood when the run began.
void ReleaseTrigger(const AnimationControllerContainer& controller, bool right);
/// The demonstration controller of that hand, shown and posed; the other hidden.
Engine::Node& ShowOnly(bool right, Engine::Vec3 localEuler);
/// Glows the part, and keeps the action that puts it out in `end`, running the one before.
void Glow(Engine::Renderer& part, std::function<void()>& end);
void RunAndClear(std::function<void()>& end);
/// The loop's handle: it repeats until killed, and its kill callbacks run once.
Engine::Sequence Loop(const Engine::Object& owner);

} // namespace Tutorial::TutorialTasks::Demo
