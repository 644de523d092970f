#pragma once

#include "foundation/lifetime/disposable_behaviour.h"

// clang-format off
namespace Engine::Ui { class Image; }
namespace Presenters { class LoginUiPresenter; }
namespace Views::UI { class InteractiveMenuButton; }
// clang-format on

/// Rolls the credits, ends on the logo, and brings the start menu back. It lives outside the canvas that it switches.
class CreditsScript final : public DisposableBehaviour {
public:
    struct Setup {
        Seconds creditsDuration = 10s;
        Ref<Node> credits; ///< Rises to the height of `creditsEnd`.
        Ref<Node> creditsCanvas;
        Ref<Presenters::LoginUiPresenter> uiPresenter;
        Ref<Ui::Image> logo;
        Ref<Views::UI::InteractiveMenuButton> stopCredits;
        Ref<Node> creditsEnd;
    };
    explicit CreditsScript(Setup setup) : _setup(std::move(setup)) {}

    void StartCredits();
    /// Halts the roll, and ends it once the logo has faded.
    void ForcelyStopCredits();
    void DisableCredits();

private:
    void OnFirstFrame() override { _setup.creditsCanvas->SetActive(false); }
    void ShowLargeLogo(float alpha) const;

    Setup _setup;
    bool _isScrolling = false;
    Vec3 _originalPosition;
    /// The tweens and the subscription of the present stage.
    CompositeDisposable _running;
};
