#pragma once

#include "engine/scene/node.h"
#include "foundation/lifetime/disposable_behaviour.h"

namespace Views::UI {
class InteractiveMenuButton;
}

namespace Presenters {

/// The start menu of a console-style build: one key that loads the scene "Main" behind a pulsing text.
class Ps4MenuUiPresenter final : public DisposableBehaviour {
public:
    struct Setup {
        Engine::Ref<Views::UI::InteractiveMenuButton> playButton;
        Engine::Ref<Views::UI::InteractiveMenuButton> settingsButton, creditsButton; ///< They do nothing.
        Engine::Ref<Engine::Node> loadingScreen;                                     ///< With a text below it.
    };
    explicit Ps4MenuUiPresenter(Setup setup) : _setup(std::move(setup)) {}

    /// Either way, the player stops pointing.
    void StartLoading(bool show);
    void DoPingPong(float alpha);

private:
    void OnFirstFrame() override;

    Setup _setup;
};

} // namespace Presenters
