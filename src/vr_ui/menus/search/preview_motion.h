#pragma once

#include "engine/engine.h"

namespace Utils::Search {

/// Keeps its node upright, and facing the same way as the main camera.
class FaceToCamera final : public Component {
    void OnFrame() override;
};

/// Turns its node about its own vertical axis, once in `oneLoopTime`.
class Rotate final : public Component {
public:
    struct Setup {
        Seconds oneLoopTime = 10s;
        bool useTweening = false;
    };
    explicit Rotate(Setup setup) : _setup(setup) {}

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Setup _setup;
};

} // namespace Utils::Search
