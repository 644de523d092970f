/*
 * Compares the toggle with its last seen state each frame, so it also catches changes made without
 * notification. With `useCustomToggleGroup`, the group is taken off the toggle and kept here, and
 * OnToggleValueChanged tells it of changes silently.
 */
#include "vr_ui/widgets/screen/interactive_toggle_2d.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace UI {

void InteractiveToggle2D::OnCreate() {
    if (!_setup.baseImage) _setup.baseImage = GetNode().Get<Ui::Image>();
}

void InteractiveToggle2D::OnFirstFrame() {
    if (_setup.useCustomToggleGroup && Toggle().Group()) {
        // Kept before the toggle lets go of it. SetToggleGroup then registers the toggle with the
        // group again, while the toggle itself refers to none.
        _toggleGroup = Toggle().Group();
        Toggle().SetGroup({});
        SetToggleGroup(Toggle(), _toggleGroup);
    }
    SetVisual();
}

void InteractiveToggle2D::OnFrame() {
    const bool on = Toggle().IsOn();
    // The stored state starts as false, so a toggle that begins on counts as changed in its first
    // frame.
    if (std::exchange(_lastToggleValue, on) != on) OnToggleValueChanged(on);
}

void InteractiveToggle2D::SetToggleGroup(Ui::Toggle& toggle, const Ref<Ui::ToggleGroup>& group) {
    if (!group || !toggle.IsActiveAndEnabled()) return;
    group->Register(toggle);
    // A toggle that joins while on must say so for the group to take account of it.
    if (toggle.IsOn()) group->NotifyToggleOn(toggle);
}

void InteractiveToggle2D::OnToggleValueChanged(bool value) {
    if (_toggleGroup && value)
        _toggleGroup->NotifyToggleOn(Toggle(), Ui::Notify::No);
    else if (_toggleGroup && _toggleGroup->AllowsSwitchOff() && !_toggleGroup->AnyToggleOn())
        _toggleGroup->SetAllTogglesOff(Ui::Notify::No);
    SetVisual();
}

void InteractiveToggle2D::SetVisual() {
    const bool on = Toggle().IsOn();
    if (_setup.frame) {
        // Needs both sprites; with only one, the frame keeps what it has.
        if (_setup.onSprite && _setup.offSprite) _setup.frame->SetSprite(on ? _setup.onSprite : _setup.offSprite);
        if (_setup.changeColor)
            (_setup.toggleBackground ? _setup.toggleBackground : _setup.frame)->SetColor(StateColor());
    }
    if (_setup.text) _setup.text->SetText(on ? _setup.textOn : _setup.textOff);
}

void InteractiveToggle2D::SetInteractability(bool interactable, float amount) {
    const auto fade = [&](const Ref<Ui::Graphic>& graphic, float alpha) {
        // With `amount` 0.4, each part fades to 0.4. When interactable again, the images return to
        // the alpha of the state's colour, and the text and icon to 1.
        if (graphic) Ui::TweenFade(*graphic, interactable ? alpha : amount, 0.25s);
    };
    fade(_setup.baseImage, StateColor().a);
    fade(_setup.toggleBackground, StateColor().a);
    fade(_setup.text, 1);
    fade(_setup.icon, 1);
}

} // namespace UI
