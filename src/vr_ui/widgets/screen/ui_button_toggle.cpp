/*
 * Flips a stored state on each click and matches the graphics to it. The value is set before the
 * graphics change, in Toggle and SetState alike.
 */
#include "vr_ui/widgets/screen/ui_button_toggle.h"

#include "engine/ui/graphics/graphic.h"

using namespace Engine;

namespace {

void Show(const Ref<Ui::Graphic>& graphic, bool shown) {
    if (graphic) graphic->SetEnabled(shown);
}

} // namespace

void UiButtonToggle::OnCreate() {
    // Only the check mark is set here; the two images stay as they are until the first change.
    Show(_setup.checkbox, false);
    OnClickAsObservable().Subscribe([this] { Toggle(); }).AddTo(Disposable());
}

void UiButtonToggle::Toggle() {
    _isOn.SetValue(!IsOn());
    SetVisuals();
}

void UiButtonToggle::SetVisuals() {
    if (_setup.showCheckbox) Show(_setup.checkbox, IsOn());
    if (!_setup.switchIcon) return;
    Show(_setup.offImage, !IsOn());
    Show(_setup.onImage, IsOn());
}

void UiButtonToggle::SetState(bool value) {
    _isOn.SetValue(value);
    SetVisuals();
    Show(_setup.checkbox, value);
}
