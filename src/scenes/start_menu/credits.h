#pragma once

#include "vr_shell/start_menu/credits_script.h"

namespace Scenes {

/// The credits, which name the authors of the present content, in the middle of `stand`.
CreditsScript& AddCredits(Engine::Node& stand, Presenters::LoginUiPresenter& menu);

} // namespace Scenes
