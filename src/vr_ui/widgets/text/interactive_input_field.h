#pragma once

#include "engine/ui/controls/input_field.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"
#include "vr_ui/widgets/toggles/toggle_group_ui_elements.h"

namespace Views::Keyboard {
class InteractiveKeyboard;
}

namespace Views::UI {

/// Makes the `Ui::InputField` on its node a VR widget: a click opens the 3D keyboard on it. While it is being edited
/// the physical keyboard types into it too, and its Return is the 3D keyboard's Enter.
class InteractiveInputField final : public InteractiveUIElement, public IToggleGroupable {
public:
    struct Setup {
        Engine::Ref<Views::Keyboard::InteractiveKeyboard> keyboard; ///< The scene's first if not set.
        Engine::Ref<InteractiveUIElement> submitObject;             ///< Clicked when the field submits.
        Engine::Ref<ToggleGroupUiElements> toggleGroup;
        Engine::Ref<Engine::Ui::Graphic> highlight; ///< Lit under the pointer, and while being edited.
        Engine::Color toggledColor{0.165f, 0.855f, 0.655f}, normalColor = Engine::Colors::Black;
    };
    explicit InteractiveInputField(Setup setup);

    const std::string& Name() const override { return GetNode().Name(); }
    Engine::Ui::InputField& InputField() const { return *_inputField; }
    const Engine::Ref<Views::Keyboard::InteractiveKeyboard>& Keyboard() const { return _setup.keyboard; }

    void OnClick() override;
    /// Binds the keyboard to this field, and deselects the others of its group.
    void Click();
    void OnSelect() override;
    void OnDeselect() override;
    void OnDetoggle() override { OnDeselect(); }
    void SubmitObject();
    void DeleteText() { InputField().SetText({}); }
    void Dispose() override;

private:
    void OnFirstFrame() override;
    void OnGazeOnFirst() override { Highlight(true); }
    void OnGazeOffLast() override { Highlight(false); }
    void Highlight(bool pointedAt);
    void OnFocusChanged(bool focused);
    void OnReturnKey();

    Setup _setup;
    Engine::Ref<Engine::Ui::InputField> _inputField;
    Engine::Tween _placeholderFade;
};

} // namespace Views::UI
