/*
 * Carries key presses into the bound input field and the current layer out to the keys. A press
 * edits the field, the field's change stream calls Display, and the display follows. SetInputField
 * must bind an interactable field before typing has an effect; until then presses are dropped, and
 * SetText writes straight to the display. The layer lives in `_state`, whose changes reach the
 * keys through StateChange.
 */
#include "vr_ui/widgets/keyboard/interactive_keyboard.h"

#include "engine/render/camera.h"
#include "engine/text/utf8.h"
#include "vr_ui/widgets/keyboard/interactive_key.h"
#include "vr_ui/widgets/text/interactive_input_field.h"

using namespace Engine;

namespace Views::Keyboard {

std::vector<KeyLabels> InteractiveKeyboard::LoadJson() {
    return ReadKeyboardLayout(Folders::Assets() / "Keyboard.json");
}

void InteractiveKeyboard::SetKeys(const std::vector<KeyLabels>& layout) {
    // Inactive keys are included, so one that is hidden now has its labels when it appears.
    _keys = GetNode().GetAllInChildren<InteractiveKey>(Inactive::Include);
    for (const Ref<InteractiveKey>& key : _keys) {
        const std::string& name = key->GetNode().Name();
        const auto labels = std::ranges::find(layout, name, &KeyLabels::key);
        // The throw comes midway: `_keys` is already replaced, and the keys before this one are
        // already labelled.
        if (labels == layout.end()) throw std::invalid_argument("The keyboard layout has no key " + name);
        key->SetKey(labels->upperCase, labels->lowerCase);
        key->SetSymbol(labels->symbol);
        key->SetKeyboard(this);
    }
    // Keys found just now have missed earlier layer changes, so the present layer is pushed to
    // them here.
    StateChange(_state.Value());
}

void InteractiveKeyboard::OnFirstFrame() {
    // While no usable field is bound, `_state` can change but the keys are not told.
    _state.Where([this] { return CanType(); })
        .Subscribe([this](KeyboardState state) { StateChange(state); })
        .AddTo(Disposable());
}

void InteractiveKeyboard::OnDisable() {
    if (_field) _field->InputField().Deactivate(Ui::Notify::No);
}

bool InteractiveKeyboard::CanType() const {
    return _field && _field->InputField().IsInteractable();
}

Ui::InputField& InteractiveKeyboard::Editing() const {
    _field->InputField().Activate();
    return _field->InputField();
}

void InteractiveKeyboard::SetInputField(const Ref<UI::InteractiveInputField>& field) {
    if (!field || !field->InputField().IsInteractable()) return;
    // Must come before `_state` is notified, since the filter in OnFirstFrame asks CanType, which
    // looks at `_field`.
    _field = field;
    Ui::InputField& input = field->InputField();
    input.SetCompanion(GetNode());
    const bool numeric = input.GetContentType() != Ui::InputField::ContentType::Standard;
    // Forced, because the layer may already have this value while the keys still show another.
    _state.SetValueAndForceNotify(numeric ? KeyboardState::Symbols : KeyboardState::LowerCase);
    // The assignment ends the subscription to the previous field. The empty first item only
    // triggers a first Display; the text is read from the field itself.
    _following = input.ValueChanged().StartWith({}).Subscribe([this, &input] { Display(input.GetText()); });
    _initialized.SetValue(true);
}

bool InteractiveKeyboard::UpperPanelEnabled() const {
    return _setup.enterNameText && _setup.enterNameText->GetNode().IsActiveSelf();
}

void InteractiveKeyboard::SetUpperPanelEnabled(bool enabled) {
    if (_setup.enterNameText) _setup.enterNameText->GetNode().SetActive(enabled);
    if (_setup.upperPanel) _setup.upperPanel->SetActive(enabled);
}

void InteractiveKeyboard::ShowKeyboardAnimated() {
    constexpr float Height = 0.5f;
    GetNode().SetActive(true);
    if (const Ref<Camera> camera = Camera::Main(); camera && _setup.moveKeyboard) {
        // Only x and z follow the view. A camera at (2, 1.6, 3) with forward (0, 0, 1) puts the
        // keyboard at (2, 0.5, 4).
        const Vec3 ahead = camera->GetNode().Position() + camera->GetNode().Forward();
        GetNode().SetPosition({ahead.x, Height, ahead.z});
    }
}

void InteractiveKeyboard::SetText(const std::string& text) {
    _field ? _field->InputField().SetText(text) : Display(text);
}

void InteractiveKeyboard::Display(const std::string& text) {
    if (_setup.stringDisplay) _setup.stringDisplay->SetText(text);
}

void InteractiveKeyboard::KeyPressed(const std::string& key) {
    // The length counts characters and not bytes, so an accented letter of two bytes passes.
    if (CanType() && Utf8::Length(key) == 1) Editing().Insert(key);
}

void InteractiveKeyboard::Backspace() {
    if (CanType()) Editing().Backspace();
}

void InteractiveKeyboard::Enter() {
    // Submits first, because hiding disables this component and so ends the edit.
    if (_field) _field->SubmitObject();
    if (_setup.hideOnEnter) HideKeyboardAnimated();
}

void InteractiveKeyboard::Symbols() {
    // Leaving the symbols leads to lower case, even if upper case was on before.
    _state.SetValue(_state.Value() == KeyboardState::Symbols ? KeyboardState::LowerCase : KeyboardState::Symbols);
}

void InteractiveKeyboard::Shift() {
    if (_state.Value() == KeyboardState::Symbols) return;
    _state.SetValue(_state.Value() == KeyboardState::UpperCase ? KeyboardState::LowerCase : KeyboardState::UpperCase);
}

void InteractiveKeyboard::StateChange(KeyboardState state) {
    for (const Ref<InteractiveKey>& key : _keys)
        if (key) key->ChangeState(state);
}

} // namespace Views::Keyboard
