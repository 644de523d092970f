/*
 * Reaches the user's rig and the message bubble for the main menu. Each call looks its target up
 * afresh through an `Instance()` and does nothing, or returns none or false, when it is absent, so
 * callers need no checks and keep no references.
 */
#include "vr_shell/main_menu/menu_player.h"

#include "anatomy/presentation/info_buble_handler.h"
#include "foundation/application/application_controller.h"
#include "foundation/localization/localization_manager.h"
#include "rooms/sync/voice_chat.h"
#include "vr_input/player/input_handler.h"
#include "vr_shell/main_menu/room_menu.h"
#include "vr_shell/player/osmira_player_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters::MenuPlayer {
namespace {
constexpr Seconds QuestionTime = 10s;
}

Ref<PlayerHandler> Main() {
    const auto application = ApplicationController::Instance();
    return application ? application->MainPlayer() : nullptr;
}

bool IsObserver() {
    const auto player = OsmiraPlayerHandler::Instance();
    return player && player->IsObserver();
}

// The search goes up from the player's node to its parent. A player whose node has no parent has
// no voice chat.
Ref<IVoiceChat> Voice() {
    const auto player = Main();
    const Ref<Node> member = player ? player->GetNode().Parent() : nullptr;
    return member ? member->Get<IVoiceChat>() : nullptr;
}

void DropHeldItems() {
    if (const auto player = Main(); player && player->InputHandler()) player->InputHandler()->CmdDropAllItems();
}

void ShowLoading() {
    if (const auto player = OsmiraPlayerHandler::Instance()) player->StartLoading(true, "labelloading");
}

void HideLoading() {
    if (const auto player = OsmiraPlayerHandler::Instance()) player->StopLoading();
}

void Tell(const std::string& text, Seconds duration) {
    if (const auto bubble = InfoBubleHandler::Instance()) bubble->DisplayModalInfoBubble(text, duration);
}

// The dismiss key hides the bubble early; otherwise `duration` limits it.
void Advise(std::string_view textKey, Seconds duration) {
    const auto bubble = InfoBubleHandler::Instance();
    if (!bubble) return;
    const auto dismiss = [bubble] { bubble->HideInfoBubble(); };
    bubble->DisplayInfoBuble(Localization::Translate(textKey), dismiss, {}, duration, false, "OK");
}

void Confirm(std::string_view textKey, std::function<void()> yes, const std::vector<std::string>& arguments) {
    const auto bubble = InfoBubleHandler::Instance();
    if (!bubble) return;
    // The bubble is hidden before `yes` runs, because `yes` may show a message in the same bubble,
    // which hiding it afterwards would take away.
    const auto accept = [bubble, yes = std::move(yes)] {
        bubble->HideInfoBubble();
        yes();
    };
    bubble->DisplayInfoBuble(Localization::Translate(textKey, arguments), accept, {}, QuestionTime, true);
}

} // namespace Presenters::MenuPlayer
