#pragma once

#include "engine/scene/node.h"

class InteractiveObjectController;
namespace Controllers {
class MoveController;
}
namespace Engine::Ui {
class Text;
}
namespace InputElements {
class Button;
}

/// The hand menu on a controller's buttons. Each binding lasts until its controller is bound anew; in a scene without
/// the menu they do nothing.
namespace Presenters::PlayerHandlerExtensions {

/// Shows the menu at the controller, or hides it if it is shown there.
void ToggleMenuAt(const InteractiveObjectController& controller);
/// A press toggles the menu, and a long one leaves it hanging before the player. The tutorial silences both.
void ToggleMenu(const InputElements::Button& button, InteractiveObjectController& controller);

struct HandMenuSelectionHandlerObservableCollection {
    Engine::Observable<> Right, Left, Up, Down;
    Engine::Observable<> Primary;             ///< Clicks the selected key.
    Engine::Observable<> Secondary, Tertiary; ///< A system's next and previous layer.
    Engine::Observable<> Quarternary;         ///< Fades or highlights a system, or resets a tool.
};
/// Walks the menu with a gamepad's cursor.
void InitHandMenuSelectionHandler(const HandMenuSelectionHandlerObservableCollection& observables,
                                  InteractiveObjectController& controller);

/// Records speech while the button is held.
void PushToTalk(const InputElements::Button& button, InteractiveObjectController& controller);
/// Writes on a controller.
void MarkController(Engine::Ui::Text& label, const Controllers::MoveController& controller, std::string text);

} // namespace Presenters::PlayerHandlerExtensions
