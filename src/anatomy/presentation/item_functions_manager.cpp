/*
 * Watches which of the four toggles is on, and passes each change to `SetToggles`, which locks the
 * other three, or frees all four when none is on. Outside callers use the same method. It changes
 * only whether the toggles can be used, not whether they are on.
 */
#include "anatomy/presentation/item_functions_manager.h"

#include "engine/engine.h"
#include "vr_ui/widgets/screen/interactive_toggle_2d.h"

#include <algorithm>

using namespace Engine;

ItemFunctionsManager::ItemFunctionsManager(const Setup& setup)
    : _toggles{{{ItemFunctionState::Isolated, setup.isolateToggle},
                {ItemFunctionState::FadedOthers, setup.fadeOthersToggle},
                {ItemFunctionState::Faded, setup.fadeToggle},
                {ItemFunctionState::Hidden, setup.hideToggle}}} {}

void ItemFunctionsManager::OnFirstFrame() {
    // Whichever has changed, the one that is on decides: two may change in one frame.
    Watch(*this, [this] {
        // The first in the array's order wins: with `Faded` and `FadedOthers` both on, the answer
        // is `FadedOthers`.
        const auto on = std::ranges::find_if(_toggles, [](auto& each) { return each.toggle->Toggle().IsOn(); });
        return on == _toggles.end() ? ItemFunctionState::None : on->state;
    }).Subscribe([this](ItemFunctionState state) {
          SetToggles(state);
      }).AddTo(Disposable());
}

void ItemFunctionsManager::SetToggles(ItemFunctionState val) {
    if (val == ItemFunctionState::None) return SetInteractabilityOfAllToggles(true);
    const auto function = std::ranges::find(_toggles, val, &Function::state);
    if (function == _toggles.end()) throw std::out_of_range(fmt::format("val: {} is no item function", int(val)));
    SetToggleInteractability(*function->toggle, true);
}

void ItemFunctionsManager::SetInteractabilityOfAllToggles(bool interactable) {
    for (const Function& function : _toggles) function.toggle->Toggle().SetInteractable(interactable);
}

void ItemFunctionsManager::SetToggleInteractability(const UI::InteractiveToggle2D& toggle, bool interactable) {
    // The order matters: all four get the opposite first, and then the chosen one is set back. For
    // `Hidden`, all are locked and the hide toggle is freed again, so that the user can still
    // switch it off.
    SetInteractabilityOfAllToggles(!interactable);
    toggle.Toggle().SetInteractable(interactable);
}
