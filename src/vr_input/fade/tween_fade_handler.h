#pragma once

#include "engine/tween/tween.h"
#include "vr_input/fade/fader.h"

namespace Utilities::CameraFade {

/// Animates one fader. A new fade first completes the one that is running, callbacks included.
class TweenFadeHandler : public Engine::Object {
public:
    /// `fadeTime` gives the duration of a fade that names none. The fader must outlive this.
    TweenFadeHandler(IFader& fader, std::function<Engine::Seconds()> fadeTime)
        : _fader(fader), _fadeTime(std::move(fadeTime)) {}

    IFader& Fader() const { return _fader; }
    Engine::Tween FadeOut(std::optional<Engine::Seconds> duration = {}) { return FadeTo(1, duration); }
    Engine::Tween FadeIn(std::optional<Engine::Seconds> duration = {}) { return FadeTo(0, duration); }

private:
    Engine::Tween FadeTo(float amount, std::optional<Engine::Seconds> duration);

    IFader& _fader;
    std::function<Engine::Seconds()> _fadeTime;
    Engine::Tween _running;
};

} // namespace Utilities::CameraFade
