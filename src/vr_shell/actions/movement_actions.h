#pragma once

#include "engine/reactive/subject.h"
#include "foundation/settings/preference_keys.h"
#include "vr_input/mapping/default_extensions.h"

/// Flying, walking and teleport. Each binding lasts until its controller is bound anew, or until the subscription that
/// it returns is disposed.
namespace Presenters::PlayerHandlerExtensions {

/// The stored preference that says how the right stick moves the player: `Walking`, the default, or else teleport.
inline constexpr const char* MovementTypeKey = OsmiraSettings::PreferenceKeys::MovementType;
inline constexpr int Walking = 1;

struct Flight {
    Engine::Ref<Engine::Node> player;
    Engine::Ref<Engine::Node> heading; ///< Its forward, pitch included, is the way to fly.
    /// Whether the controller's stick steers relative to the heading, and sets the share of the speed.
    bool withThumbstick = false;
    float acceleration = 2, maxSpeed = 10;
};

/// Gathers speed from each `start` to the next `complete`, in the frames in which flying is allowed.
void FlyPlayer(const Engine::Observable<>& start, const Engine::Observable<>& complete,
               InteractiveObjectController& controller, const Flight& flight);
/// For as long as the button is down.
void FlyPlayer(const InputElements::Button& button, InteractiveObjectController& controller, const Flight& flight);
void FlyPlayer(const InputElements::Touchpad& touchpad, InteractiveObjectController& controller, const Flight& flight);
/// From a push forwards until the stick is let go; in a flight that the stick steers, from a pull backwards too.
void FlyPlayer(const InputElements::Thumbstick& thumbstick, InteractiveObjectController& controller,
               const Flight& flight);

/// The stick walks forwards and backwards, along `direction`.
Engine::Subscription MoveLocomotion(const InputElements::Thumbstick& thumbstick,
                                    InteractiveObjectController& controller, PlayerHandler& player,
                                    Engine::Node& direction, DefaultExtensions::Condition teleportEnabled);
/// The stick aims the arc, or takes a step back.
Engine::Subscription MoveTeleport(const InputElements::Thumbstick& thumbstick, InteractiveObjectController& controller,
                                  PlayerHandler& player, const DefaultExtensions::Condition& teleportEnabled);
/// One of those two by the preference, which it follows.
void MoveByPreference(const InputElements::Thumbstick& thumbstick, InteractiveObjectController& controller,
                      PlayerHandler& player, DefaultExtensions::Condition teleportEnabled);

} // namespace Presenters::PlayerHandlerExtensions
