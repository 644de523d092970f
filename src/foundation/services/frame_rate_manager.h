#pragma once

#include "engine/app/frame_rate.h"
#include "engine/engine.h"

namespace Utils {

/// Sets the frame rate a second after the start, when the display has settled. A rate of 0 leaves it alone.
class FrameRateManager final : public Component {
public:
    explicit FrameRateManager(int frameRate = 75) : _frameRate(frameRate) {}

private:
    void OnFirstFrame() override {
        if (_frameRate > 0)
            Timer(1s).Subscribe([this] { Service<FrameRate>().target = _frameRate; }).AddTo(Disposable());
    }

    int _frameRate;
};

} // namespace Utils
