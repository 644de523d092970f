#pragma once

#include "engine/scene/node.h"

namespace Tutorial::Intro {

/// Keeps its node, a glowing sphere, on whatever is to be found, and hides it otherwise.
class HighlightController final : public Engine::Component {
public:
    /// Until `target` is destroyed, or `UnHighlight`.
    void Highlight(Engine::Node& target);
    void UnHighlight();

private:
    void OnLateFrame() override;

    Engine::Ref<Engine::Node> _target;
};

} // namespace Tutorial::Intro
