#pragma once

#include "vr_shell/start_menu/start_menu_wiring.h"

namespace Scenes {

/// The avatar creator on `page`, with its figures beside the menu under `furniture`, where they take the place of
/// `showpiece` while the page is open. It fills in the wiring's creator; the name field and the confirmation key are
/// the wiring's own.
void AddAvatarCreator(Engine::Node& page, Engine::Node& furniture, const Engine::Ref<Engine::Node>& showpiece,
                      Presenters::StartMenuWiring& menu);

} // namespace Scenes
