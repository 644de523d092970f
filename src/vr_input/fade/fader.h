#pragma once

#include "engine/scene/node.h"

namespace Utilities::CameraFade {

/// Something that covers the view, by an amount from 0 (clear) to 1.
class IFader {
public:
    virtual ~IFader() = default;

    virtual float FadeAmount() const = 0;
    virtual void SetFadeAmount(float value) = 0;
};

/// A fader that does the darkening itself, on or under the camera's node.
class FaderBehaviour : public Engine::Component, public IFader {};

} // namespace Utilities::CameraFade
