#pragma once

#include "engine/devices/key_code.h"
#include "engine/reactive/subject.h"
#include "vr_input/controllers/interactive_object_controller.h"

namespace EventSystemHelpers {
class EventSystemProcessor;
}
namespace Controllers {
class MouseController;
}
namespace Presenters {
class PlayerHandler;
}
namespace Utilities::CameraFade {
class IFader;
}

/// The bindings that mappings are made of. Each lasts until its controller is bound anew (those of a source, as long as
/// the source), or until the subscription that it returns is disposed.
namespace DefaultExtensions {

using Condition = std::function<bool()>;

/// A key as a button, with the default hold time unless one is given.
InputElements::Button& AsButton(Engine::KeyCode key, InteractiveObjectController& controller,
                                std::optional<Engine::Seconds> holdTime = {});

// Pointing.

/// With `raycastOnlyOnTrigger` the ray is on only from `started` to `finished`, and at first if `enabled`.
Engine::Subscription InitRaycast(Engine::Observable<> started, Engine::Observable<> finished, bool enabled,
                                 bool raycastOnlyOnTrigger, InteractiveObjectController& controller);
Engine::Subscription InitRaycast(const InputElements::Trigger& trigger, bool raycastOnlyOnTrigger,
                                 InteractiveObjectController& controller);
/// Tells things when the source begins and ends to point at them.
Engine::Subscription GazeCallbacks(InteractiveObjectControllerSource& source,
                                   Presenters::InteractionPresenter& presenter);
Engine::Subscription TouchCallbacks(InteractiveObjectControllerSource& source,
                                    Presenters::InteractionPresenter& presenter, Condition condition = {});

/// The ray works canvases as a mouse would: the trigger presses and the stick scrolls. Empty without a trigger.
std::shared_ptr<EventSystemHelpers::EventSystemProcessor> PointAtCanvases(InteractiveObjectController& controller,
                                                                          Presenters::PlayerHandler& player);
/// The mouse works canvases.
Engine::Subscription PointAtCanvases(Controllers::MouseController& controller);

// Grabbing.

struct GrabOptions {
    /// Whether what is pointed at from afar is pulled to the hand.
    bool accio = false;
    std::function<bool(const Engine::Ref<Views::IPickable>&)> condition;
    Condition resetScale;
    /// What to pull in place of the thing pointed at.
    std::function<Engine::Ref<Views::IPickable>(const Engine::Ref<Views::IPickable>&)> selector;
    /// Where a pulled thing comes, from where the source would hold it; there when empty. Taken where it came, it
    /// keeps its place from the source, rather than snap to it.
    std::function<Engine::Vec3(const Views::IPickable&, Engine::Vec3 held)> pullTo;
};
/// Takes what the source touches (without touch, what it points at), and throws it when the hold ends.
Engine::Subscription Grab(Engine::Observable<> holdStarted, Engine::Observable<> holdCompleted, Condition holding,
                          InteractiveObjectController& controller, Presenters::InteractionPresenter& presenter,
                          GrabOptions options = {});
Engine::Subscription Grab(const InputElements::Trigger& trigger, InteractiveObjectController& controller,
                          Presenters::InteractionPresenter& presenter, GrabOptions options = {});
Engine::Subscription Grab(const InputElements::Button& button, InteractiveObjectController& controller,
                          Presenters::InteractionPresenter& presenter, GrabOptions options = {});

// Getting about.

/// Up aims the arc, down steps back, and left and right turn.
Engine::Subscription Teleport(const InputElements::Thumbstick& thumbstick, InteractiveObjectController& controller,
                              Presenters::PlayerHandler& player, Condition teleportEnabled);
/// Aims while the button is held.
Engine::Subscription Teleport(const InputElements::Button& button, InteractiveObjectController& controller,
                              Presenters::PlayerHandler& player, Condition teleportEnabled);
/// Aims from `started` to `completed`, and then warps if the arc has met walkable ground.
Engine::Subscription Teleport(Engine::Observable<> started, Engine::Observable<> completed,
                              InteractiveObjectController& controller, Presenters::PlayerHandler& player,
                              Condition teleportEnabled);
Engine::Subscription SwipeTeleport(const InputElements::Thumbstick& thumbstick, Swipe swipe,
                                   InteractiveObjectController& controller, Presenters::PlayerHandler& player,
                                   Condition teleportEnabled);
/// A swipe warps `distance` along the way that the player faces.
Engine::Subscription MoveTeleport(const InputElements::Thumbstick& thumbstick, Swipe swipe, float distance,
                                  InteractiveObjectController& controller, Presenters::PlayerHandler& player,
                                  Condition teleportEnabled);

/// Turns the camera at `value` times `speed` degrees a second; if `relative`, by the value's change since the start.
Engine::Subscription RotateCamera(Engine::Observable<> started, Engine::Observable<> finished,
                                  std::function<Engine::Vec2()> value, std::function<float()> speed,
                                  InteractiveObjectController& controller, Engine::Node& camera, bool relative);
/// A swipe to either side turns the player about the head.
Engine::Subscription RotateCamera(Engine::Observable<Swipe> swipes, InteractiveObjectController& controller,
                                  Engine::Node& player, Engine::Node& camera);

/// Walks at `value` times `velocity`, with forward as `direction` has it.
Engine::Subscription MovePlayer(Engine::Observable<> started, Engine::Observable<> finished,
                                std::function<Engine::Vec2()> value, std::function<float()> velocity,
                                InteractiveObjectController& controller, Engine::Node& player, Engine::Node& direction);
/// One step, which never changes the height.
void MovePlayer(Engine::Node& player, const Engine::Node& direction, Engine::Vec2 value);

/// Darkens the view as the head's sphere sinks into a wall of the `FadeCamera` layer. The caller owns the subscription.
Engine::Subscription InitWallFade(Engine::SphereCollider& cameraCollider, Utilities::CameraFade::IFader& fader);

} // namespace DefaultExtensions
