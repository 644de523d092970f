#include "vr_shell/player/osmira_player_handler.h"

#include "anatomy/extensions/anatomy_extensions.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/audio/audio_handler.h"
#include "vr_input/settings/input_settings.h"
#include "vr_shell/mapping/osmira_player_controller_mapping.h"
#include "vr_ui/widgets/feedback/overlay_screen.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters {
namespace {

constexpr float RayLength = 7;
constexpr Seconds SettlingTime = 1s, RevealTime = 0.5s;

} // namespace

void OsmiraPlayerHandler::Init() {
    TweenFadeHandler().Fader().SetFadeAmount(1);
    if (!IsObserver()) PlayerHandler::Init();
    WarpCompleted()
        .Subscribe(
            [this] { Utils::AudioHandler::PlaySpatialSound(Utils::AudioFiles::TeleportEnd, GetNode().Position()); })
        .AddTo(Disposable());
    RevealAsync();
}

Task<> OsmiraPlayerHandler::RevealAsync() {
    if (const auto anatomy = AnatomyPresenter::Instance()) {
        // The view stays dark until the body has come; meanwhile it says why.
        if (!IsObserver()) StartLoading(true, "labelloading");
        co_await AnatomyExtensions::WaitForModelLoaded(anatomy);
        if (!anatomy->AntModeEnabled()) InputSettings().SetMaxRaycastDistance(RayLength);
        InputSettings().SetTeleportEnabled(!anatomy->AntModeEnabled());
    }
    co_await Delay(SettlingTime);
    StopLoading();
    _revealed.SetValue(true);
    FadeIn(RevealTime);
}

std::unique_ptr<IControllerMapping> OsmiraPlayerHandler::InitControllerMapping() {
    return std::make_unique<OsmiraPlayerControllerMapping>(*this, InputSettings(), InteractionPresenter(),
                                                           _app.pointerMaterial);
}

void OsmiraPlayerHandler::StartLoading(bool show, const std::string& textKey) {
    if (_app.loadingScreen) _app.loadingScreen->StartLoading(show, textKey);
}

void OsmiraPlayerHandler::StopLoading() {
    if (_app.loadingScreen) _app.loadingScreen->StopLoading();
}

} // namespace Presenters
