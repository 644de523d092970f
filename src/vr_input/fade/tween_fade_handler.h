#pragma once

#include "vr_input/fade/fader.h"

namespace Utilities::CameraFade {

/// Animates one fader. A new fade first completes the one that is running, callbacks included.
class TweenFadeHandler : public Object {
public:
    /// `fadeTime` gives the duration of a fade that names none. The fader must outlive this.
    TweenFadeHandler(IFader& fader, std::function<Seconds()> fadeTime)
        : _fader(fader), _fadeTime(std::move(fadeTime)) {}

    IFader& Fader() const { return _fader; }
    Tween FadeOut(std::optional<Seconds> duration = {}) { return FadeTo(1, duration); }
    Tween FadeIn(std::optional<Seconds> duration = {}) { return FadeTo(0, duration); }

private:
    Tween FadeTo(float amount, std::optional<Seconds> duration);

    IFader& _fader;
    std::function<Seconds()> _fadeTime;
    Tween _running;
};

} // namespace Utilities::CameraFade
