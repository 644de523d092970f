#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"

namespace Utils::Search {

/// Keeps its node upright, and facing the same way as the main camera.
class FaceToCamera final : public Engine::Component {
    void OnFrame() override;
};

/// Turns its node about its own vertical axis, once in `oneLoopTime`.
class Rotate final : public Engine::Component {
public:
    struct Setup {
        Engine::Seconds oneLoopTime{10};
        bool useTweening = false;
    };
    explicit Rotate(Setup setup) : _setup(setup) {}

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Setup _setup;
};

} // namespace Utils::Search
