#include "vr_input/fade/tween_fade_handler.h"

using namespace Engine;

namespace Utilities::CameraFade {

Tween TweenFadeHandler::FadeTo(float amount, std::optional<Seconds> duration) {
    // Twice, since a fade out that completes commonly starts a fade in.
    for (int pass = 0; pass < 2; ++pass) std::exchange(_running, {}).Kill(true);
    return _running = TweenValue(
               *this, [this] { return _fader.FadeAmount(); }, [this](float value) { _fader.SetFadeAmount(value); },
               amount, duration.value_or(_fadeTime()));
}

} // namespace Utilities::CameraFade
