#pragma once

#include "vr_shell/start_menu/login_ui_presenter.h"

namespace Scenes {

/// Large enough to be read from two metres away.
inline constexpr float StartMenuMetresPerUnit = 0.0027f;

/// The start menu with its showpiece and the credits, around `stand` and read from its -z. The keys for rooms, the
/// avatar and the tutorial show once the presenter's wiring has those; their views go into "Room list" and
/// "Avatar editor".
Presenters::LoginUiPresenter& AddStartMenu(Engine::Node& stand);

} // namespace Scenes
