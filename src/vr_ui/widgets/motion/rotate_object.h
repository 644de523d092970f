#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

/// Spins its node, and can make it pulse along the same axis.
class RotateObject final : public Engine::Component {
public:
    struct Setup {
        Engine::Vec3 axis = Engine::Direction::Up; ///< In the node's own space.
        float speed = 0;                           ///< Degrees a second, and also the pulse's upper scale.
        float minSize = 1;                         ///< The pulse's lower scale.
        bool rotate = true, scale = false;
    };
    explicit RotateObject(Setup setup) : _setup(setup) {}

    bool Rotate() const { return _setup.rotate; }
    void SetRotate(bool rotate) { _setup.rotate = rotate; }
    float Speed() const { return _setup.speed; }
    void SetSpeed(float speed) { _setup.speed = speed; }
    Engine::Tween ChangeSpeed(float value, Engine::Seconds time, Engine::Ease ease);
    /// Starts the endless pulse.
    void Scale();

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Setup _setup;
};
