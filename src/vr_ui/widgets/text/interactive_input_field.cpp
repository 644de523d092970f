/*
 * Links a text input to the 3D keyboard, a toggle group and a highlight. A click activates the
 * input, shows the keyboard, binds it to this field and deselects the rest of the group; being
 * deselected ends the edit. Focus changes drive the highlight and the placeholder, and Return goes
 * either to the bound keyboard or straight to SubmitObject.
 */
#include "vr_ui/widgets/text/interactive_input_field.h"

#include "engine/scene/world.h"
#include "vr_ui/widgets/keyboard/interactive_keyboard.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Views::UI {

InteractiveInputField::InteractiveInputField(Setup setup)
    : _setup(std::move(setup)), _inputField(GetNode().Get<Ui::InputField>()) {
    // The first focus value is skipped; Highlight(false) below sets the starting look instead.
    InputField().Focused().Skip(1).Subscribe([this](bool focused) { OnFocusChanged(focused); }).AddTo(Disposable());
    InputField().Submitted().Subscribe([this] { OnReturnKey(); }).AddTo(Disposable());
    Highlight(false);
}

void InteractiveInputField::OnFirstFrame() {
    if (_setup.toggleGroup) _setup.toggleGroup->RegisterElement(this);
    // Inactive nodes are searched too, so a keyboard that is still hidden is found.
    if (!_setup.keyboard) _setup.keyboard = Find<Views::Keyboard::InteractiveKeyboard>(Inactive::Include);
}

void InteractiveInputField::Highlight(bool pointedAt) {
    const bool lit = InputField().IsInteractable() && (pointedAt || InputField().IsFocused());
    if (_setup.highlight) _setup.highlight->SetColor(lit ? _setup.toggledColor : _setup.normalColor);
}

void InteractiveInputField::OnFocusChanged(bool focused) {
    // The gaze count keeps the field lit when the edit ends while a pointer is still on it.
    Highlight(GazeCount() > 0);
    if (!InputField().Placeholder()) return;
    _placeholderFade.Kill();
    _placeholderFade = Ui::TweenFade(*InputField().Placeholder(), focused ? 0 : 0.75f, 0.15s);
}

void InteractiveInputField::OnReturnKey() {
    InputField().Deactivate(Ui::Notify::No); // Submitting announces the end of the edit.
    // The keyboard's Enter is used only while it is bound to this very field; if it serves
    // another, this field submits by itself.
    if (Keyboard() && Keyboard()->InputField() == this)
        Keyboard()->Enter();
    else
        SubmitObject();
}

void InteractiveInputField::OnClick() {
    if (!InputField().IsInteractable()) return;
    InputField().Activate();
    if (Keyboard()) Keyboard()->ShowKeyboardAnimated();
    Click();
    InteractiveUIElement::OnClick();
}

void InteractiveInputField::Click() {
    if (Keyboard()) Keyboard()->SetInputField(this);
    ToggleGroupExtensions::OnToggleElementSelected(this, _setup.toggleGroup);
}

void InteractiveInputField::OnSelect() {
    if (InputField().IsInteractable()) InteractiveUIElement::OnSelect();
}

void InteractiveInputField::OnDeselect() {
    if (!InputField().IsInteractable()) return;
    InputField().Deactivate();
    InteractiveUIElement::OnDeselect();
}

void InteractiveInputField::SubmitObject() {
    if (!InputField().IsInteractable()) return;
    if (_setup.submitObject) _setup.submitObject->OnClick();
    InputField().RaiseEndEdit();
}

void InteractiveInputField::Dispose() {
    // The group is taken out of the setup before unregistering, so a second Dispose finds none and
    // does not unregister twice.
    if (const auto group = std::exchange(_setup.toggleGroup, {})) group->UnRegisterElement(this);
    InteractiveUIElement::Dispose();
}

} // namespace Views::UI
