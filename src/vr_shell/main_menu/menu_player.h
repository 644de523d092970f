#pragma once

#include "engine/scene/node.h"
#include "foundation/application/managers_fwd.h"

namespace Presenters {
class IVoiceChat;
}

/// What the main menu asks of the user's rig and says to the user. In a scene without a player nothing happens.
namespace Presenters::MenuPlayer {

Engine::Ref<PlayerHandler> Main();
bool IsObserver();
/// The microphone of a room's member, which hangs on the parent of the player's node.
Engine::Ref<IVoiceChat> Voice();
void DropHeldItems();
void ShowLoading();
void HideLoading();

/// A message that goes by itself.
void Tell(const std::string& text, Engine::Seconds duration);
/// A message with a key to dismiss it, which goes by itself after `duration`.
void Advise(std::string_view textKey, Engine::Seconds duration = Engine::Seconds(4));
/// A question; `yes` runs once the bubble is hidden. `arguments` fill the text's places.
void Confirm(std::string_view textKey, std::function<void()> yes, const std::vector<std::string>& arguments = {});

} // namespace Presenters::MenuPlayer
