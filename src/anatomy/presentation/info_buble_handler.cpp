/*
 * Shows a message or a question in one reused bubble. Both display methods store their actions,
 * let `Show` fill, place and activate the node, and then set the timer. The buttons, the timer and
 * `Dismiss` run what is stored. `HideInfoBubble` clears timer and actions together, so code that
 * hides first and acts afterwards takes a copy of the action beforehand.
 */
#include "anatomy/presentation/info_buble_handler.h"

#include "anatomy/presentation/viewer.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/text/unicode.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/localization/localization_manager.h"
#include "vr_input/interaction/grabable_interactive_item.h"
#include "vr_input/player/player_handler.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

constexpr float DistanceFromEyes = 0.75f;

/// Takes a copy, since an action may well put another in its own place.
void Run(InfoBubleHandler::Action action) {
    if (action) action();
}

} // namespace

InfoBubleHandler::InfoBubleHandler(Setup setup) : _setup(std::move(setup)) {
    _setup.yesButton->OnClickAsObservable().Subscribe([this] { Run(_yesAction); }).AddTo(Disposable());
    // The No button may be missing. The Yes button must be set, since it is used without a check.
    if (!_setup.noButton) return;
    _setup.noButton->OnClickAsObservable()
        .Subscribe([this] {
            // Hidden first, so that the action can show the next bubble.
            Action action = _noAction;
            HideInfoBubble();
            Run(std::move(action));
        })
        .AddTo(Disposable());
}

void InfoBubleHandler::OnFirstFrame() {
    auto& grabable = _setup.grabableInteractiveItem;
    if (!grabable) grabable = GetNode().Get<Views::GrabableInteractiveItem>();
    const auto player = ApplicationController::Instance()->MainPlayer();
    // Without a grabable item or a player the bubble stays under the parent it has.
    if (!grabable || !player) return;
    grabable->GetNode().SetParent(player->GetNode());
    grabable->ReSetOriginalTransform();
    grabable->SetHoldCompletedParent(player->GetNode());
    grabable->SetAccioParent(player->GetNode());
}

void InfoBubleHandler::DisplayModalInfoBubble(const std::string& info, Seconds duration, Action onExit) {
    const auto texts = Localization::LocalizationManager::Instance();
    // A message drops the answers of the question it replaces. `Dismiss` therefore runs nothing
    // for a message, not even its `onExit`.
    _yesAction = _noAction = nullptr;
    Show(texts && texts->HasValue(info) ? texts->GetValue(info) : info, false, false);
    _timerDisposable = Timer(duration).Subscribe([this, onExit = std::move(onExit)] {
        // Copied to a local because hiding clears the subscription that holds this lambda, and
        // `onExit` with it.
        Action action = onExit;
        HideInfoBubble();
        Run(std::move(action));
    });
}

void InfoBubleHandler::DisplayInfoBuble(std::string info, Action yesAction, Action noAction, Seconds duration,
                                        bool displayNoButton, std::string yesButtonOverrideText) {
    _yesAction = std::move(yesAction);
    _noAction = std::move(noAction);
    // Set anew for each question, so that an override from an earlier one does not linger.
    if (const auto& caption = _setup.yesButton->Text())
        caption->SetText(Unicode::IsBlank(yesButtonOverrideText) ? Localization::Translate("btn_yes")
                                                                 : std::move(yesButtonOverrideText));
    // With no actions but `displayNoButton` set, No stands alone and merely hides the bubble.
    Show(std::move(info), bool(_yesAction), _noAction || displayNoButton);
    // Cleared explicitly, since a duration of 0 sets no new timer to replace the old one.
    _timerDisposable.Clear();
    if (duration != 0s)
        _timerDisposable = Timer(duration).Subscribe([this] { _noAction ? Run(_noAction) : HideInfoBubble(); });
}

void InfoBubleHandler::HideInfoBubble() {
    _timerDisposable.Clear();
    _yesAction = _noAction = nullptr;
    GetNode().SetActive(false);
}

bool InfoBubleHandler::Dismiss() {
    if (!GetNode().IsActiveInHierarchy()) return false;
    Action action = _noAction;
    HideInfoBubble();
    Run(std::move(action));
    return true;
}

void InfoBubleHandler::Show(std::string text, bool yes, bool no) {
    TextBubble().SetText(std::move(text));
    _setup.yesButton->SetActive(yes);
    if (_setup.noButton) _setup.noButton->SetActive(no);
    if (_setup.buttons) _setup.buttons->SetActive(yes || no);
    // Without a player's camera the bubble appears where it last stood.
    if (const auto camera = Viewer::PlayerCamera()) {
        GetNode().SetPosition(camera->GetNode().Position() + DistanceFromEyes * camera->GetNode().Forward());
        Viewer::Face(GetNode(), *camera);
    }
    GetNode().SetActive(true);
}
