/*
 * Rolls the credits upwards, fades the logo in as they end, then hides the canvas and shows the
 * start menu again. A stop request swaps the roll for a short fade of the logo, and both ways
 * finish in DisableCredits.
 */
#include "vr_shell/start_menu/credits_script.h"

#include "engine/core/log.h"
#include "vr_shell/start_menu/login_ui_presenter.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {
constexpr Seconds LogoTime = 1s, StopTime = 1.5s;
constexpr float LargeLogo = 1.75f;
} // namespace

void CreditsScript::ShowLargeLogo(float alpha) const {
    _setup.logo->SetAlpha(alpha);
    _setup.logo->GetNode().SetLocalScale(LargeLogo);
}

void CreditsScript::StartCredits() {
    if (std::exchange(_isScrolling, true)) return;
    ShowLargeLogo(0);
    _setup.creditsCanvas->SetActive(true);
    // A canvas that has never shown has not placed anything yet.
    _setup.logo->GetRectTransform().UpdateLayout();
    _originalPosition = _setup.credits->Position();

    // The logo's fade ends together with the roll: at 10 s it begins at 9 s. A roll shorter than
    // LogoTime would give a negative start, so that becomes 0.
    const Seconds logoAt = std::max(_setup.creditsDuration - LogoTime, Seconds());
    Sequence(*this)
        .Append(TweenPosition(*_setup.credits, Axis::Y, _setup.creditsEnd->Position().y, _setup.creditsDuration)
                    .SetEase(Ease::Linear))
        .Insert(logoAt, Ui::TweenFade(*_setup.logo, 1, LogoTime))
        .Insert(logoAt, TweenScale(_setup.logo->GetNode(), 1.f, LogoTime))
        .OnComplete([this] { DisableCredits(); })
        .AddTo(_running);
    _setup.stopCredits->OnClickAsObservable().Subscribe([this] { ForcelyStopCredits(); }).AddTo(_running);
}

void CreditsScript::ForcelyStopCredits() {
    if (!_isScrolling) return;
    // Drops the roll and the button's subscription, but _isScrolling stays true so that
    // DisableCredits still puts the credits back.
    _running.Clear();
    ShowLargeLogo(1);
    Ui::TweenFade(*_setup.logo, 0, LogoTime).AddTo(_running);
    DelayedCall(*this, StopTime, [this] { DisableCredits(); }).AddTo(_running);
}

void CreditsScript::DisableCredits() {
    // Only a started roll has recorded a position to go back to.
    if (std::exchange(_isScrolling, false)) _setup.credits->SetPosition(_originalPosition);
    _running.Clear();
    _setup.creditsCanvas->SetActive(false);
    _setup.uiPresenter->SetUiVisible(true);
}
