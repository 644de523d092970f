#pragma once

#include "foundation/lifetime/disposable_behaviour.h"

/// Shows the average frame rate in its node's text, coloured by how near it comes to the target.
class TextFPSCounter final : public Engine::Component {
    void OnFrame() override;

    int _framesCount = 0;
    float _framesTime = 0;
};

namespace Utils {

/// Shows the frames of each second in its node's text, in a development run only.
class TextFPSCounter final : public DisposableBehaviour {
    void OnCreate() override;

    int _framesCount = 0;
};

} // namespace Utils
