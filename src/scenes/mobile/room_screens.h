#pragma once

#include "engine/scene/node.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"
#include "mobile_ui/presenters/mobile_ui_template.h"

namespace Scenes {

/// The insides of the phone's and tablet's room screens, in the holders that the interface's template made: the
/// create-room screen's name field and key, the join screen's list of rooms, and the list of the room's users; and the
/// binding of the rooms' keys beside the presenter.
void AddRoomScreens(Engine::Node& root, const Mobile::Presenters::MobileUiTemplate& ui,
                    Mobile::Presenters::UiMode mode);

} // namespace Scenes
