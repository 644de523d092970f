/*
 * Turns an angle on the touchpad into a sector, and then hovers, presses or releases the button
 * there. Hover and press are kept as indices into the button list: the hover drives the scaling
 * and the text in the middle, the press decides whether a long press is on offer. A click goes
 * through the button's own click stream, to which the first frame ties undo, redo and the return
 * of all items. Showing and hiding run two movements side by side, the scale of the menu and the
 * flight of its icons.
 */
#include "vr_ui/menus/radial/radial_menu.h"

#include "anatomy/commands/permissions.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/node_tweens.h"
#include "engine/text/font.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/localization/localization_manager.h"
#include "vr_ui/menus/radial/radial_button_icon.h"
#include "vr_ui/widgets/buttons/interactive_menu_icon.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace RadialMenu {
namespace {

constexpr Seconds HoverTime = 0.5s, GrowingTime = 0.25s, FlightTime = 0.6s;
// Pulses, as multiples of the one for a hover.
constexpr float ClickPulse = 2.5f, SlipPulse = 1.666f;

FunctionsStack::FunctionStack& History() {
    return ApplicationController::Instance()->FunctionStack();
}

Ref<Views::UI::InteractiveMenuIcon> IconOf(const Ref<Node>& button) {
    return button ? button->GetInParents<Views::UI::InteractiveMenuIcon>() : nullptr;
}

} // namespace

void RadialMenu::OnFirstFrame() {
    if (!_isShown) GetNode().SetLocalScale(0);
    // After the icons' own first frames, which hide them at home.
    if (_isShown) EveryFrame().First().Subscribe([this] { FlyButtons(true); }).AddTo(Disposable());
    // Short and long clicks arrive on the same stream. `_longPress`, set just before the click,
    // decides which of the two subscriptions acts, and permissions are asked anew at each click.
    Clicked(0)
        .Where([this] { return !_longPress && Permissions::MayUndoAndRedo(); })
        .Subscribe([] { History().Undo(true); })
        .AddTo(Disposable());
    Clicked(0)
        .Where([this] { return _longPress && Permissions::AloneOrHost(); })
        .Subscribe([] {
            if (const auto anatomy = Presenters::AnatomyPresenter::Instance()) anatomy->CmdReturnAllItems(false);
        })
        .AddTo(Disposable());
    Clicked(1).Where(&Permissions::MayUndoAndRedo).Subscribe([] { History().Redo(true); }).AddTo(Disposable());
}

// An empty reference gives a stream without clicks, but an index beyond the list throws, so the
// first frame needs at least two entries.
Observable<> RadialMenu::Clicked(std::size_t index) const {
    const Ref<Node>& button = _setup.menuButtons.at(index);
    return button ? button->Get<Ui::Button>()->Clicked() : Observable<>();
}

void RadialMenu::ClickButton(float angle) {
    _longPress = false;
    InteractButton(angle, ButtonEvent::Click);
}

void RadialMenu::LongClickButton(float angle) {
    _longPress = true;
    InteractButton(angle, ButtonEvent::Click);
}

void RadialMenu::InteractButton(float angle, ButtonEvent event) {
    if (_setup.menuButtons.empty()) return;
    // Half a sector is added because sectors are centred on their angles. With four buttons the
    // width is 90: angle 50 gives 95 / 90, sector 1, while 320 gives 365 / 90 = 4, which the
    // remainder wraps to sector 0. The angle must not be negative, as the result is cast to an
    // unsigned type.
    const float width = 360.f / float(_setup.menuButtons.size());
    const std::size_t index = std::size_t((width * 0.5f + angle) / width) % _setup.menuButtons.size();
    if (!_setup.menuButtons[index]) return;

    // Leaving a sector shrinks its button whatever the event is. If presses only pulse, slipping
    // off during a press gives a pulse of its own.
    if (_currentHover && index != _currentHover) {
        if (_setup.executeOnUnclick && _currentPress) AttempHapticPulse(_setup.baseHapticStrength * SlipPulse);
        ScaleButton(*_currentHover, 1);
    }
    switch (event) {
    case ButtonEvent::HoverOn:
        // Without data for the middle, the hover is not recorded, so the next event on this sector
        // tries again.
        if (!Hover(index)) return;
        break;
    case ButtonEvent::Click:
        // Stored before the click and kept until the release, because `HasLongPress` reads it in
        // between.
        _currentPress = index;
        if (_setup.executeOnUnclick) break;
        _setup.menuButtons[index]->Get<Ui::Button>()->Click();
        AttempHapticPulse(_setup.baseHapticStrength * ClickPulse);
        break;
    case ButtonEvent::Unclick:
        _currentPress.reset();
        if (_setup.executeOnUnclick) AttempHapticPulse(_setup.baseHapticStrength * ClickPulse);
        break;
    case ButtonEvent::HoverOff: break;
    }
    // A press or release marks its sector as hovered too, though only `Hover` enlarges the button
    // and fills the middle.
    _currentHover = index;
}

bool RadialMenu::Hover(std::size_t index) {
    const Node& button = *_setup.menuButtons[index];
    if (!button.IsActiveInHierarchy()) {
        // An inactive button still becomes the current hover; it just leaves the middle blank.
        FadeMiddle(0);
    } else if (index != _currentHover) {
        ScaleButton(index, _setup.buttonScaleFactor);
        AttempHapticPulse(_setup.baseHapticStrength);
        const auto data = button.GetInChildren<RadialButtonIcon>();
        if (!data) {
            Log::Warning("No buttonData on radial menu button!");
            return false;
        }
        _setup.middleIcon->SetSprite(Icon(data->MiddleIcon()));
        _setup.middleName->SetText(Localization::Translate(data->MiddleName()));
        _setup.middleDescription->SetText(Localization::Translate(data->MiddleDescription()));
        FadeMiddle(1);
    }
    return true;
}

bool RadialMenu::HasLongPress() const {
    const auto data = _currentPress ? _setup.menuButtons[*_currentPress]->GetInChildren<RadialButtonIcon>() : nullptr;
    return data && data->HasLongPress();
}

void RadialMenu::StopTouching() {
    if (!_currentHover) return;
    ScaleButton(*std::exchange(_currentHover, std::nullopt), 1);
    FadeMiddle(0, HoverTime);
}

void RadialMenu::ScaleButton(std::size_t index, float scale) {
    // Ends the scaling still under way on this button, so that growing and shrinking do not pull
    // against each other.
    _buttonScales[index].Kill();
    _buttonScales[index] = TweenScale(*_setup.menuButtons[index], scale, HoverTime);
}

void RadialMenu::FadeMiddle(float alpha, Seconds duration) {
    const auto apply = [this](float now) {
        _setup.middleIcon->SetAlpha(now);
        _setup.middleName->SetAlpha(now);
        _setup.middleDescription->SetAlpha(now);
    };
    _middleFade.Kill();
    // All three parts fade from the icon's present alpha, which keeps them in step. Without a
    // duration the value is set at once.
    if (duration > 0s)
        _middleFade = TweenFloat(*this, _setup.middleIcon->Alpha(), alpha, duration, apply);
    else
        apply(alpha);
}

void RadialMenu::ShowMenu() {
    if (std::exchange(_isShown, true)) return;
    TweenMenuScale(true);
    FlyButtons(true);
}

void RadialMenu::HideMenu(bool force) {
    // A release hides the menu only if it is set to hide on release; `force` overrides that
    // setting, but not the other two conditions.
    if (!GetNode().IsActiveInHierarchy() || !_isShown || !(_setup.hideOnRelease || force)) return;
    _isShown = false;
    TweenMenuScale(false);
    FlyButtons(false);
}

void RadialMenu::TweenMenuScale(bool show) {
    const float target = show ? 1 : 0;
    _menuScale.Kill();
    // The time shrinks with the distance left, so a reversal keeps the same speed: growing from
    // 0.4 to 1 takes 0.25 s * 0.6 = 0.15 s.
    _menuScale = TweenScale(GetNode(), target, GrowingTime * std::abs(target - GetNode().LocalScale().x));
    _menuScale.SetEase(Ease::Linear);
}

void RadialMenu::FlyButtons(bool out) {
    // The `max` avoids a division by zero for an empty list. Four buttons fly to 180, 90, 0 and
    // -90 degrees.
    const float width = 360.f / float(std::max<std::size_t>(_setup.menuButtons.size(), 1));
    for (std::size_t index = 0; index < _setup.menuButtons.size(); ++index) {
        const auto icon = IconOf(_setup.menuButtons[index]);
        if (!icon) continue;
        // The sectors turn from the left downwards; an icon's circle turns from the right towards its parent's +z,
        // which the menu's scene lays downwards.
        if (out)
            icon->GoToPosition(glm::radians(180 - width * float(index)), _setup.buttonRadius, FlightTime);
        else
            icon->GoToInitialPosition(FlightTime);
    }
}

void RadialMenu::AttempHapticPulse(float strength) {
    if (strength > 0) _hapticPulse.OnNext(strength);
}

void RadialMenu::RemoveAllButtons() {
    for (const Ref<Node>& button : std::exchange(_setup.menuButtons, {})) {
        // The icon sits at or above its button, so its node is the one to remove.
        if (const auto icon = IconOf(button))
            icon->GetNode().Destroy();
        else if (button)
            button->Destroy();
    }
    // Both are indices into the list just emptied, and `HasLongPress` or `StopTouching` would
    // otherwise reach past its end.
    _currentHover = _currentPress = std::nullopt;
}

} // namespace RadialMenu
