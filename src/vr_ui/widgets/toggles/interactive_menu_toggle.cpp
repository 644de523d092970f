/*
 * Holds an on/off state in `_setup.pressed`, announces its changes and draws it. User clicks and
 * SetClicked share OnClick, which handles the group, the flash and the movement; SetIsOn and a
 * locked Mirror write the state directly. A group switches its members off through OnDetoggle.
 * SetVisual does the drawing for all these paths, and locked colours take precedence over the
 * state's.
 */
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

#include "engine/reactive/frame_streams.h"
#include "foundation/localization/localized_text.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Views::UI {

void InteractiveMenuToggle::OnFirstFrame() {
    InteractiveUiMenuElement::OnFirstFrame();
    if (ToggleGroup()) ToggleGroup()->RegisterElement(this);
    SetVisual();
}

void InteractiveMenuToggle::SetIsOn(bool on) {
    if (!ClickEnabled()) return;
    // The exchange writes the new state before listeners run, so IsOn is already right for them;
    // an unchanged state is not announced.
    if (std::exchange(_setup.pressed, on) != on) _valueChanged.OnNext(on);
    SetVisual(); // A listener may have changed the state again.
}

void InteractiveMenuToggle::SetClicked(bool value, bool notify, bool animate) {
    if (!ClickEnabled() || value == IsOn()) return;
    // OnClick refuses while a movement runs, so that movement is stopped first.
    StopMovingSequence();
    OnClick(notify, animate);
}

void InteractiveMenuToggle::Mirror(bool value, bool notify) {
    // While unlocked this takes the full click path; the lines below serve a locked toggle, which
    // SetClicked would ignore.
    if (ClickEnabled()) return SetClicked(value, notify);
    if (std::exchange(_setup.pressed, value) != value && notify) _valueChanged.OnNext(value);
    SetVisual();
}

void InteractiveMenuToggle::OnClick(bool notify, bool animate) {
    // This also holds for SetClicked(false): without `allowUserSwitchOff`, a toggle that is on
    // goes off only by other paths, such as OnDetoggle or SetIsOn.
    if (IsMoving() || !ClickEnabled() || (IsOn() && !_setup.allowUserSwitchOff)) return;
    InteractiveUiMenuElement::OnClick();
    const bool on = !IsOn();
    if (on)
        ToggleGroupExtensions::OnToggleElementSelected(this, ToggleGroup());
    else if (ToggleGroup() && !ToggleGroup()->AllowSwitchOff())
        return;

    _setup.pressed = on;
    if (notify) _valueChanged.OnNext(on);
    Background() ? Flash() : SetVisual();
    if (animate) PunchAnimationSequence();
}

void InteractiveMenuToggle::Flash() {
    _flash.Kill();
    _flash = Sequence(*this)
                 .Append(Ui::TweenFade(*Background(), 0.5f, AnimationTime()))
                 .Append(Ui::TweenFade(*Background(), 0, AnimationTime()));
    // The timer draws whatever state holds when it fires, so a change within the 50 ms is not
    // overdrawn by an old one.
    Timer(50ms).Subscribe([this] { SetVisual(); }).AddTo(Disposable());
}

void InteractiveMenuToggle::OnDetoggle() {
    // A member that is already off is only redrawn, without movement or announcement.
    if (IsOn()) {
        MoveTo(OriginalPosition(), 0);
        _setup.pressed = false;
        _valueChanged.OnNext(false);
    }
    SetVisual();
}

void InteractiveMenuToggle::SetVisual(bool selected) {
    constexpr Color Locked = Colors::Grey.WithAlpha(0.5f);
    const Color color = !ClickEnabled() ? Locked : selected ? _setup.selectedColor : _setup.idleColor;
    SetContentColor(color);
    for (const Ref<Ui::Text>& label : {_setup.textContent, _setup.textContentLabel})
        if (label) label->SetColor(color);
    if (_setup.toggleIcon) _setup.toggleIcon->SetSprite(selected ? _setup.selectedSprite : _setup.idleSprite);
    // Leaves before the label's text is touched, so a locked toggle keeps the wording it had.
    if (!ClickEnabled()) return SetEdgeColor(Menu().lockedEdgeColor.value_or(Locked));

    SetEdgeColor(selected ? _setup.edgeColor : Menu().restEdgeColor);
    const std::string& key = selected ? _setup.labelSelectedId : _setup.labelIdleId;
    // An unchanged key is skipped, as SetVisual runs far more often than the wording changes.
    if (_setup.toggleTextLabel && !key.empty() && key != _setup.toggleTextLabel->Key())
        _setup.toggleTextLabel->UpdateText(key);
}

void InteractiveMenuToggle::MoveTo(Vec3 originPosition, float offset) {
    // Only one coordinate is used: for origin (1, 2, 3), axis index 1 and offset 0.5, the target
    // is 2.5 on that axis. Without an axis nothing moves.
    if (const std::optional<Axis> axis = MovementAxis("toggles"))
        StartMoving(TweenLocalPosition(GetNode(), *axis, originPosition[int(*axis)] + offset, AnimationTime()));
}

} // namespace Views::UI
