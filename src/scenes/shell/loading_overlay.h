#pragma once

#include "vr_ui/widgets/feedback/overlay_screen.h"

namespace Scenes {

/// The hidden "Loading overlay" of a rig. It stays before the eyes, and shows through the fade.
Utils::OverlayScreen& AddLoadingOverlay(Engine::Node& camera);

} // namespace Scenes
