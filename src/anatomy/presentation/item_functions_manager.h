#pragma once

#include "engine/scene/node.h"

#include <array>

namespace UI {
class InteractiveToggle2D;
}

/// On a screen panel of the four item functions, locks the others while one is on.
class ItemFunctionsManager final : public Engine::Component {
public:
    enum class ItemFunctionState { None = 0, Isolated = 1, Faded = 2, FadedOthers = 3, Hidden = 4 };
    struct Setup {
        Engine::Ref<UI::InteractiveToggle2D> isolateToggle, fadeOthersToggle, fadeToggle, hideToggle;
    };
    explicit ItemFunctionsManager(const Setup& setup);

    /// Locks the panel to `state`, or frees it.
    void SetFunctionState(bool value, ItemFunctionState state) { SetToggles(value ? state : ItemFunctionState::None); }
    /// Throws `std::out_of_range` for a value that is no state.
    void SetToggles(ItemFunctionState val);
    void SetInteractabilityOfAllToggles(bool interactable);
    /// The other three get the opposite.
    void SetToggleInteractability(const UI::InteractiveToggle2D& toggle, bool interactable);

private:
    struct Function {
        ItemFunctionState state;
        Engine::Ref<UI::InteractiveToggle2D> toggle;
    };
    void OnFirstFrame() override;

    std::array<Function, 4> _toggles;
};
