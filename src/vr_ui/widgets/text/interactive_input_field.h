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
        Ref<Views::Keyboard::InteractiveKeyboard> keyboard; ///< The scene's first if not set.
        Ref<InteractiveUIElement> submitObject;             ///< Clicked when the field submits.
        Ref<ToggleGroupUiElements> toggleGroup;
        Ref<Ui::Graphic> highlight; ///< Lit under the pointer, and while being edited.
        Color toggledColor{0.165f, 0.855f, 0.655f}, normalColor = Colors::Black;
    };
    explicit InteractiveInputField(Setup setup);

    const std::string& Name() const override { return GetNode().Name(); }
    Ui::InputField& InputField() const { return *_inputField; }
    const Ref<Views::Keyboard::InteractiveKeyboard>& Keyboard() const { return _setup.keyboard; }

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
    Ref<Ui::InputField> _inputField;
    Tween _placeholderFade;
};

} // namespace Views::UI
