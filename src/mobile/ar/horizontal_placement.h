#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

/// Holds the anatomy in augmented reality, standing or lying, under one of two parents of its node; the node itself
/// goes where the user places the body. It sits on that node; the scene owns the parents and the content.
class HorizontalPlacement final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Node> standingParent, lyingParent, content;
        Engine::Seconds animationTime{1};
        Engine::Ease easing = Engine::Ease::InCubic;
    };
    explicit HorizontalPlacement(Setup setup) : _setup(std::move(setup)) {}

    /// Puts the content under the standing parent, keeping its local pose.
    void Init();
    /// Keeps the content's pose in the world as it changes parents, and then brings it home at once or in a tween.
    void SetContentOrientation(bool isHorizontal, bool animated);

private:
    Setup _setup;
    Engine::Tween _rotation, _position;
};
