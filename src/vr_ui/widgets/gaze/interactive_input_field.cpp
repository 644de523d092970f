/*
 * Turns a click into selection, and shows selection and gaze on the same highlight image.
 * `OnClick` leads to `OnSelect`, which colours the highlight, tells the group and punches. Gaze
 * tints the highlight while the field is not selected, and both paths share `_tint`.
 */
#include "vr_ui/widgets/gaze/interactive_input_field.h"

#include "engine/ui/graphics/graphic.h"

using namespace Engine;

namespace UI {

void InteractiveInputField::OnFirstFrame() {
    InteractiveUIBaseObject::OnFirstFrame();
    if (_setup.toggleGroup) _setup.toggleGroup->RegisterElement(this);
}

void InteractiveInputField::OnDestroy() {
    if (_setup.toggleGroup) _setup.toggleGroup->UnRegisterElement(this);
}

void InteractiveInputField::SubmitObject() {
    if (_setup.submitObject) _setup.submitObject->OnSelect();
}

void InteractiveInputField::OnClick() {
    InteractiveUIBaseObject::OnClick();
    OnSelect();
}

void InteractiveInputField::OnSelect() {
    InteractiveUIBaseObject::OnSelect();
    ShowSelected(true);
    if (_setup.toggleGroup)
        Tools::InteractiveObjects::ToggleGroupExtensions::OnToggleElementSelected(this, *_setup.toggleGroup);
    ClickAnimation();
}

void InteractiveInputField::OnDeselect() {
    InteractiveUIBaseObject::OnDeselect();
    // Comes before `ShowSelected`, so the placeholder is judged by the text as it stands once
    // editing has ended.
    InputField().RaiseEndEdit();
    ShowSelected(false);
}

void InteractiveInputField::ShowSelected(bool selected) {
    // A gaze tint still running would otherwise overwrite the colour set next.
    _tint.Kill();
    _setup.highlight->SetColor(selected ? _setup.highlightColor : _setup.originalColor);
    if (const auto& placeholder = InputField().Placeholder())
        placeholder->SetEnabled(!selected && InputField().GetText().empty());
}

void InteractiveInputField::ShowGaze(bool on) {
    // Without this test, looking away from a selected field would fade its highlight back to the
    // original colour.
    if (!IsSelected()) {
        _tint.Kill();
        _tint =
            Ui::TweenColor(*_setup.highlight, on ? _setup.highlightColor : _setup.originalColor, Base().animationTime);
    }
    GazeAnimation(on);
}

void InteractiveInputField::SetSpecificUISkin(Color colour) {
    Base().animationColour = _setup.highlightColor = colour.WithAlpha(0.5f);
}

} // namespace UI
