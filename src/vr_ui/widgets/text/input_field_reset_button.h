#pragma once

#include "foundation/lifetime/disposable_behaviour.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/keyboard/interactive_keyboard.h"
#include "vr_ui/widgets/text/interactive_input_field.h"

namespace Assets::Scripts::Views::UI {

/// Lets a button clear a field or, without one, whatever a keyboard is typing.
class InputFieldResetButton final : public DisposableBehaviour {
public:
    struct Setup {
        Engine::Ref<::Views::UI::InteractiveMenuButton> deleteButton;
        Engine::Ref<::Views::Keyboard::InteractiveKeyboard> keyboard;
        Engine::Ref<::Views::UI::InteractiveInputField> inputField;
    };
    explicit InputFieldResetButton(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnFirstFrame() override;

    Setup _setup;
};

} // namespace Assets::Scripts::Views::UI
