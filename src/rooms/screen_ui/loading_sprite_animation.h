#pragma once

#include "engine/scene/node.h"

namespace Screen::UI {

/// The radial waiting image: turns its node steadily while it runs, and hides it while it does not.
class LoadingSpriteAnimation final : public Engine::Component {
public:
    /// Degrees a second.
    explicit LoadingSpriteAnimation(float speed = 270) : _speed(speed) {}

    void StartAnimation();
    void StopAnimation();
    bool IsRunning() const { return _running; }

private:
    void OnCreate() override;

    float _speed;
    bool _running = false;
};

} // namespace Screen::UI
