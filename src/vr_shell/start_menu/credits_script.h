#pragma once

#include "engine/core/math.h"
#include "engine/scene/node.h"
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
        Engine::Seconds creditsDuration{10};
        Engine::Ref<Engine::Node> credits; ///< Rises to the height of `creditsEnd`.
        Engine::Ref<Engine::Node> creditsCanvas;
        Engine::Ref<Presenters::LoginUiPresenter> uiPresenter;
        Engine::Ref<Engine::Ui::Image> logo;
        Engine::Ref<Views::UI::InteractiveMenuButton> stopCredits;
        Engine::Ref<Engine::Node> creditsEnd;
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
    Engine::Vec3 _originalPosition;
    /// The tweens and the subscription of the present stage.
    Engine::CompositeDisposable _running;
};
