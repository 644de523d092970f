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
/// Where no body is awaited, the frames in which the scenes that load beside this one come in. The renderer holds back
/// what it has until all of it has reached the device, so nothing comes in piece by piece.
constexpr int ArrivingFrames = 3;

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
        co_await Delay(SettlingTime);
    } else {
        // The start menu and its room are there once the scene is built: a second of dark would only keep them away.
        co_await DelayFrames(ArrivingFrames);
    }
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
