#pragma once

#include "engine/reactive/subject.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/text.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "vr_ui/widgets/keyboard/keyboard_layout.h"

namespace Views::UI {
class InteractiveInputField;
}

namespace Views::Keyboard {

class InteractiveKey;

/// A keyboard of 3D keys, on the node above them, that types into one input field and repeats its text on a display.
/// It keeps no copy of that text, so it agrees with whatever else sets it: code, or the physical keyboard.
class InteractiveKeyboard final : public DisposableBehaviour {
public:
    using KeyboardState = Keyboard::KeyboardState;

    struct Setup {
        Engine::Ref<Engine::Ui::Text> stringDisplay, enterNameText;
        Engine::Ref<Engine::Node> upperPanel;
        bool moveKeyboard = false; ///< Steps before the camera when shown.
        bool hideOnEnter = false;
    };
    explicit InteractiveKeyboard(Setup setup) : _setup(std::move(setup)) {}

    Engine::ReactiveProperty<KeyboardState>& State() { return _state; }
    /// True once a field has been bound.
    const Engine::ReadOnlyReactiveProperty<bool>& Initialized() const { return _initialized; }
    const Engine::Ref<UI::InteractiveInputField>& InputField() const { return _field; }
    /// Ignored for no field, or one that is not interactable.
    void SetInputField(const Engine::Ref<UI::InteractiveInputField>& field);
    bool UpperPanelEnabled() const;
    void SetUpperPanelEnabled(bool enabled);

    void ShowKeyboardAnimated();
    /// Also gives the physical keyboard back.
    void HideKeyboardAnimated() { GetNode().SetActive(false); }
    void SetText(const std::string& text);
    void ClearText() { SetText({}); }

    /// Types `key` if that is exactly one character.
    void KeyPressed(const std::string& key);
    void Backspace();
    void Enter();
    void Symbols();
    void Shift();
    void StateChange(KeyboardState state);

    /// Takes the keys below its node, and labels each from the record of its node's name. Throws if one has none.
    void SetKeys(const std::vector<KeyLabels>& layout = LoadJson());
    /// The built-in layout, assets/Keyboard.json.
    static std::vector<KeyLabels> LoadJson();

private:
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnDispose() override { _initialized.SetValue(false); }
    bool CanType() const;
    /// The bound field, with its edit resumed: that ends whenever a hand's ray strays off the panels.
    Engine::Ui::InputField& Editing() const;
    void Display(const std::string& text);

    Setup _setup;
    std::vector<Engine::Ref<InteractiveKey>> _keys;
    Engine::Ref<UI::InteractiveInputField> _field;
    Engine::SerialDisposable _following;
    Engine::ReactiveProperty<KeyboardState> _state{KeyboardState::LowerCase};
    Engine::ReactiveProperty<bool> _initialized;
};

} // namespace Views::Keyboard
