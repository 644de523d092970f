/*
 * Tracks in `_toggleSelected` what the outline should show, which runs ahead of the engine toggle
 * between a click and the submit event. A group that turns the toggle off clears it through the
 * subscription made on the first frame.
 */
#include "vr_ui/widgets/gaze/interactive_ui_toggle.h"

using namespace Engine;

namespace UI {

Ui::Toggle& InteractiveUIToggle::Toggle() {
    const auto given = Base().uiElement.As<Ui::Toggle>();
    return given ? *given : *GetNode().Get<Ui::Toggle>();
}

void InteractiveUIToggle::OnFirstFrame() {
    InteractiveUIBaseObject::OnFirstFrame();
    _toggleSelected = Toggle().IsOn();
    Toggle()
        .ValueChanged()
        .Where([this](bool on) { return !on && Toggle().Group(); })
        .Subscribe([this] { ShowSelected(false); })
        .AddTo(Disposable());
}

void InteractiveUIToggle::ShowGaze(bool on) {
    GazeAnimation(on);
    // Follows `GazeAnimation` so that this fade replaces any outline fade started there; a
    // selected toggle therefore stays at 1 when the pointer leaves.
    FadeOutline(_toggleSelected ? 1 : on ? _setup.gazeAlpha : 0, _setup.gazeTimer);
}

void InteractiveUIToggle::ShowSelected(bool selected) {
    _toggleSelected = selected;
    FadeOutline(selected, _setup.gazeTimer);
}

void InteractiveUIToggle::OnClick() {
    InteractiveUIBaseObject::OnClick();
    ClickAnimation();
    const bool was = _toggleSelected;
    Toggle().SetIsOn(was);
    const bool mustStayOn = Toggle().Group() && !Toggle().Group()->AllowsSwitchOff();
    // An off toggle is shown as on here, ahead of the submit. One that is on goes dark, unless its
    // group forbids switching off.
    ShowSelected(!was || mustStayOn);
}

void InteractiveUIToggle::OnDoubleClick() {
    InteractiveUIBaseObject::OnDoubleClick();
    Log::Info("{} On Doubleclick!", GetNode().Name());
}

void InteractiveUIToggle::SetSpecificUISkin(Color colour) {
    if (Base().gazeOutline) Base().gazeOutline->SetColor(Toggle().Group() ? colour : colour.WithAlpha(0));
}

} // namespace UI
