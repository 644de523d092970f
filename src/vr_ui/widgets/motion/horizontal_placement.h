#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

/// Moves a block of content between its places in a vertical and a horizontal layout.
class HorizontalPlacement final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Node> content, verticalTransform, horizontalContentCenter;
        Engine::Seconds animationTime{1};
        Engine::Ease ease = Engine::Ease::InCubic;
    };
    explicit HorizontalPlacement(Setup setup) : _setup(std::move(setup)) {}

    void Init();
    void SetContentOrientation(bool isHorizontal, bool animated);
    void SetContentOrientationToHorizontal(bool animated) { SetContentOrientation(true, animated); }
    void SetContentOrientationToVertical(bool animated) { SetContentOrientation(false, animated); }
    /// Brings the content to the origin of its present parent.
    void AnimateOrientation(bool animated);

private:
    Setup _setup;
    Engine::Tween _move;
};
