#pragma once

#include "engine/devices/key_code.h"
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
InputElements::Button& AsButton(KeyCode key, InteractiveObjectController& controller,
                                std::optional<Seconds> holdTime = {});

// Pointing.

/// With `raycastOnlyOnTrigger` the ray is on only from `started` to `finished`, and at first if `enabled`.
Subscription InitRaycast(Observable<> started, Observable<> finished, bool enabled, bool raycastOnlyOnTrigger,
                         InteractiveObjectController& controller);
Subscription InitRaycast(const InputElements::Trigger& trigger, bool raycastOnlyOnTrigger,
                         InteractiveObjectController& controller);
/// Tells things when the source begins and ends to point at them.
Subscription GazeCallbacks(InteractiveObjectControllerSource& source, Presenters::InteractionPresenter& presenter);
Subscription TouchCallbacks(InteractiveObjectControllerSource& source, Presenters::InteractionPresenter& presenter,
                            Condition condition = {});

/// The ray works canvases as a mouse would: the trigger presses and the stick scrolls. Empty without a trigger.
std::shared_ptr<EventSystemHelpers::EventSystemProcessor> PointAtCanvases(InteractiveObjectController& controller,
                                                                          Presenters::PlayerHandler& player);
/// The mouse works canvases.
Subscription PointAtCanvases(Controllers::MouseController& controller);

// Grabbing.

struct GrabOptions {
    /// Whether what is pointed at from afar is pulled to the hand.
    bool accio = false;
    std::function<bool(const Ref<Views::IPickable>&)> condition;
    Condition resetScale;
    /// What to pull in place of the thing pointed at.
    std::function<Ref<Views::IPickable>(const Ref<Views::IPickable>&)> selector;
};
/// Takes what the source touches (without touch, what it points at), and throws it when the hold ends.
Subscription Grab(Observable<> holdStarted, Observable<> holdCompleted, Condition holding,
                  InteractiveObjectController& controller, Presenters::InteractionPresenter& presenter,
                  GrabOptions options = {});
Subscription Grab(const InputElements::Trigger& trigger, InteractiveObjectController& controller,
                  Presenters::InteractionPresenter& presenter, GrabOptions options = {});
Subscription Grab(const InputElements::Button& button, InteractiveObjectController& controller,
                  Presenters::InteractionPresenter& presenter, GrabOptions options = {});

// Getting about.

/// Up aims the arc, down steps back, and left and right turn.
Subscription Teleport(const InputElements::Thumbstick& thumbstick, InteractiveObjectController& controller,
                      Presenters::PlayerHandler& player, Condition teleportEnabled);
/// Aims while the button is held.
Subscription Teleport(const InputElements::Button& button, InteractiveObjectController& controller,
                      Presenters::PlayerHandler& player, Condition teleportEnabled);
/// Aims from `started` to `completed`, and then warps if the arc has met walkable ground.
Subscription Teleport(Observable<> started, Observable<> completed, InteractiveObjectController& controller,
                      Presenters::PlayerHandler& player, Condition teleportEnabled);
Subscription SwipeTeleport(const InputElements::Thumbstick& thumbstick, Swipe swipe,
                           InteractiveObjectController& controller, Presenters::PlayerHandler& player,
                           Condition teleportEnabled);
/// A swipe warps `distance` along the way that the player faces.
Subscription MoveTeleport(const InputElements::Thumbstick& thumbstick, Swipe swipe, float distance,
                          InteractiveObjectController& controller, Presenters::PlayerHandler& player,
                          Condition teleportEnabled);

/// Turns the camera at `value` times `speed` degrees a second; if `relative`, by the value's change since the start.
Subscription RotateCamera(Observable<> started, Observable<> finished, std::function<Vec2()> value,
                          std::function<float()> speed, InteractiveObjectController& controller, Node& camera,
                          bool relative);
/// A swipe to either side turns the player about the head.
Subscription RotateCamera(Observable<Swipe> swipes, InteractiveObjectController& controller, Node& player,
                          Node& camera);

/// Walks at `value` times `velocity`, with forward as `direction` has it.
Subscription MovePlayer(Observable<> started, Observable<> finished, std::function<Vec2()> value,
                        std::function<float()> velocity, InteractiveObjectController& controller, Node& player,
                        Node& direction);
/// One step, which never changes the height.
void MovePlayer(Node& player, const Node& direction, Vec2 value);

/// Darkens the view as the head's sphere sinks into a wall of the `FadeCamera` layer. The caller owns the subscription.
Subscription InitWallFade(SphereCollider& cameraCollider, Utilities::CameraFade::IFader& fader);

} // namespace DefaultExtensions
