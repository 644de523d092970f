/*
 * Lays colour over the key's movements. Gaze fades the content image through `_tint`, while a
 * click that passes the checks in `OnClick` notifies the subscribers, then flashes the background
 * and punches. `SetVisual`, run whenever clicks are enabled or disabled, cuts a tint short and
 * sets flat colours.
 */
#include "vr_ui/widgets/buttons/interactive_menu_button.h"

#include "engine/physics/collider.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Views::UI {
namespace {

constexpr Seconds ColorTime = 0.4s;

} // namespace

// The rest colour is taken here, since a button that is locked before its first frame is grey by then.
InteractiveMenuButton::InteractiveMenuButton(Setup setup)
    : InteractiveUiMenuElement(std::move(setup.key)),
      _text(setup.text),
      _highlightColor(setup.highlightColor),
      _originalContentColor(Content() ? Content()->GetColor() : Colors::White) {}

void InteractiveMenuButton::OnGazeOnFirst() {
    InteractiveUiMenuElement::OnGazeOnFirst();
    TintTo(_highlightColor);
}

void InteractiveMenuButton::OnGazeOffLast() {
    InteractiveUiMenuElement::OnGazeOffLast();
    TintTo(_originalContentColor);
}

void InteractiveMenuButton::TintTo(Color color) {
    // A locked button keeps its grey under the pointer.
    if (!Content() || !ClickEnabled()) return;
    _tint.Kill();
    _tint = Ui::TweenColor(*Content(), color, ColorTime);
}

void InteractiveMenuButton::OnClick() {
    // Must come before the base's `OnClick`, which ends a running punch and would make `IsMoving`
    // false. With the default 0.4 s punch, a second click after 0.2 s is dropped.
    if (IsMoving() || !ClickEnabled() || (Collider() && !Collider()->IsEnabled())) return;
    _tint.Kill(true);
    InteractiveUiMenuElement::OnClick();
    Flash();
    PunchAnimationSequence();
}

void InteractiveMenuButton::Flash() {
    if (!Background()) return;
    Ui::Image& background = *Background();
    background.SetEnabled(true);
    // A flash lasts 0.8 s, longer than the default punch, so a click at 0.5 s is accepted and
    // restarts it.
    _flash.Kill();
    _flash = Sequence(background)
                 .Append(Ui::TweenFade(background, 0.5f, ColorTime))
                 .Append(Ui::TweenFade(background, 0, ColorTime))
                 .OnComplete([&background] { background.SetEnabled(false); });
}

void InteractiveMenuButton::SetVisual() {
    const Color color = ClickEnabled() ? Colors::White : Colors::Grey;
    // A tint left running would fade the image away from the colour set next.
    _tint.Kill();
    SetContentColor(color);
    if (_text) _text->SetColor(color);
    SetEdgeColor(ClickEnabled() ? Menu().restEdgeColor : Menu().lockedEdgeColor.value_or(color));
}

} // namespace Views::UI
