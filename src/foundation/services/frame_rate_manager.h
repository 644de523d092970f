#pragma once

#include "engine/app/frame_rate.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"

namespace Utils {

/// Sets the frame rate a second after the start, when the display has settled. A rate of 0 leaves it alone.
class FrameRateManager final : public Engine::Component {
public:
    explicit FrameRateManager(int frameRate = 75) : _frameRate(frameRate) {}

private:
    void OnFirstFrame() override {
        if (_frameRate > 0)
            Engine::Timer(std::chrono::seconds{1})
                .Subscribe([this] { Engine::Service<Engine::FrameRate>().target = _frameRate; })
                .AddTo(Disposable());
    }

    int _frameRate;
};

} // namespace Utils
