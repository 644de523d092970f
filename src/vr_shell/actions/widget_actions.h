#pragma once

#include "engine/scene/node.h"

class InteractiveObjectController;
namespace InputElements {
class Button;
class Trigger;
} // namespace InputElements

/// How a controller works the widgets that it points at or touches. Each binding lasts until its controller is bound
/// anew. Holds and mouse scrolls are fed once in each physics step.
namespace Presenters::PlayerHandlerExtensions {

Engine::Subscription UiClick(const Engine::Observable<>& clicked, const Engine::Observable<>& doubleClicked,
                             InteractiveObjectController& controller);
void UiClick(const InputElements::Trigger& trigger, InteractiveObjectController& controller);
void UiClick(InputElements::Button& button, InteractiveObjectController& controller);

/// The widget gets the ray's point for as long as the ray is on it, and stays held when the ray strays.
void UiHoldWithPoint(const Engine::Observable<>& holdingStarted, const Engine::Observable<>& holdingCompleted,
                     InteractiveObjectController& controller);
/// The touched widget gets the fingertip's position, wherever that goes.
void UiTouchWithPoint(const Engine::Observable<>& touchingStarted, const Engine::Observable<>& touchingCompleted,
                      InteractiveObjectController& controller);
/// `scrollValue` is a finger's place on a pad, or with `mouse` the mouse's, from 0 to 3 across the screen.
void UiScroll(const Engine::Observable<>& scrollStarted, const Engine::Observable<>& scrollCompleted,
              const Engine::ReadOnlyReactiveProperty<Engine::Vec2>& scrollValue,
              InteractiveObjectController& controller, bool mouse);

} // namespace Presenters::PlayerHandlerExtensions
