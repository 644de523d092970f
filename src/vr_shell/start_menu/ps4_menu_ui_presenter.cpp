/*
 * Turns a click on the play key into the loading of the scene "Main". The click first shows the
 * loading screen, switches off the menu player's pointer and starts the text pulsing, and only
 * then asks the world for the scene, so the screen is switched on before the load is requested.
 */
#include "vr_shell/start_menu/ps4_menu_ui_presenter.h"

#include "engine/scene/world.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/pointer/vr_raycast.h"
#include "vr_shell/main_menu/menu_player.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/feedback/text_pulse.h"

using namespace Engine;

namespace Presenters {

void Ps4MenuUiPresenter::OnFirstFrame() {
    if (!_setup.playButton) return;
    _setup.playButton->OnClickAsObservable()
        .Subscribe([this] {
            StartLoading(true);
            World::Current().LoadScene("Main");
        })
        .AddTo(Disposable());
}

void Ps4MenuUiPresenter::StartLoading(bool show) {
    if (_setup.loadingScreen) _setup.loadingScreen->SetActive(show);
    if (const auto player = MenuPlayer::Main())
        if (const auto pointer = player->GetNode().GetInChildren<VrRaycast>()) pointer->SetEnabled(false);
    if (show) DoPingPong(0);
}

void Ps4MenuUiPresenter::DoPingPong(float alpha) {
    if (!_setup.loadingScreen) return;
    // Inactive nodes are searched too, so a text that is switched off below the loading screen is
    // still found.
    if (const auto text = _setup.loadingScreen->GetInChildren<Ui::Text>(Inactive::Include))
        Utils::PulseText(*this, *text, alpha);
}

} // namespace Presenters
