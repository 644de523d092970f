#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

/// Slides an element between two anchors, one in sight and one out of it. A slide goes along with the element's parent
/// if that moves meanwhile.
class UiAnimationHandler final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Node> uiElement, offPosition, onPosition;
        Engine::Ease ease = Engine::Ease::Linear;
        Engine::Seconds animationTime{1};
        bool hideOnStart = true;
    };
    explicit UiAnimationHandler(Setup setup) : _setup(std::move(setup)) {}

    void SetElementVisibility(bool visible);

private:
    void OnCreate() override;

    Setup _setup;
    Engine::Tween _move;
};
