#pragma once

#include "vr_ui/widgets/feedback/overlay_screen.h"

namespace Scenes {

/// The hidden "Loading overlay" of the phone's and tablet's screen: a pulsing text in the middle, over the interface
/// and under the cover of the start. Whoever loads something long raises it, through `Find<Utils::OverlayScreen>()`;
/// taps pass through it.
Utils::OverlayScreen& AddMobileLoadingOverlay(Engine::Scene& scene);

} // namespace Scenes
