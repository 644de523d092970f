#include "vr_shell/main_menu/menu_player.h"

#include "foundation/application/application_controller.h"
#include "foundation/localization/localization_manager.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/player/player_handler.h"

namespace Presenters::MenuPlayer {

Ref<PlayerHandler> Main() {
    const auto application = ApplicationController::Instance();
    return application ? application->MainPlayer() : nullptr;
}

bool IsObserver() {
    return false;
}

void DropHeldItems() {
    if (const auto player = Main(); player && player->InputHandler()) player->InputHandler()->CmdDropAllItems();
}

void ShowLoading() {}

void Tell(const std::string& text, Seconds) {
    Log::Info("{}", text);
}

void Advise(std::string_view textKey) {
    Tell(Localization::Translate(textKey), 4s);
}

void Confirm(std::string_view, std::function<void()> yes) {
    yes();
}

} // namespace Presenters::MenuPlayer
