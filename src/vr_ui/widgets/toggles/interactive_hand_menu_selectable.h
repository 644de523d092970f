#pragma once

#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

namespace Views::UI {

/// A menu toggle that has a reset button beside it.
class InteractiveHandMenuSelectable final : public InteractiveMenuToggle {
public:
    InteractiveHandMenuSelectable(Setup setup, Engine::Ref<InteractiveMenuButton> resetButton)
        : InteractiveMenuToggle(std::move(setup)), _resetButton(std::move(resetButton)) {}

    const Engine::Ref<InteractiveMenuButton>& ResetButton() const { return _resetButton; }

private:
    Engine::Ref<InteractiveMenuButton> _resetButton;
};

} // namespace Views::UI
