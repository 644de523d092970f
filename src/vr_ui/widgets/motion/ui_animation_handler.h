#pragma once

#include "engine/engine.h"

/// Slides an element between two anchors, one in sight and one out of it.
class UiAnimationHandler final : public Component {
public:
    struct Setup {
        Ref<Node> uiElement, offPosition, onPosition;
        Ease ease = Ease::Linear;
        Seconds animationTime = 1s;
        bool hideOnStart = true;
    };
    explicit UiAnimationHandler(Setup setup) : _setup(std::move(setup)) {}

    void SetElementVisibility(bool visible);

private:
    void OnCreate() override;

    Setup _setup;
    Tween _move;
};
