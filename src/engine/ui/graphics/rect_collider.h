#pragma once

#include "engine/scene/node.h"

namespace Engine {
class BoxCollider;
}

namespace Engine::Ui {

class RectTransform;

/// Gives its node a `BoxCollider` that follows the node's rectangle, less whatever masks hide, so that physical rays
/// and hands can reach a widget.
class RectCollider final : public Component {
public:
    struct Setup {
        float front = 0; ///< The local z of the face towards the reader.
        float depth = 10;
    };
    explicit RectCollider(Setup setup);
    RectCollider() : RectCollider(Setup{}) {}

    /// For the canvas: the masks' rectangle in this node's space.
    void SetClip(std::optional<Rect> clip);

private:
    void OnEnable() override { Fit(); }
    void Fit();

    Setup _setup;
    Ref<RectTransform> _rect;
    Ref<BoxCollider> _box;
    std::optional<Rect> _clip;
    bool _hidden = false;
};

} // namespace Engine::Ui
