/*
 * Scales the node for its highlight and turns touches into clicks, with the sizes taken from the
 * node at creation.
 */
#include "vr_ui/widgets/buttons/interactive_result_button.h"

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Views {

Ref<Engine::MeshRenderer> InteractiveResultButton::MeshRenderer() const {
    return _keyButton->Get<Engine::MeshRenderer>();
}

void InteractiveResultButton::OnCreate() {
    InteractiveUIElement::OnCreate();
    _originScale = GetNode().LocalScale();
    // An amount to subtract, not a target: a scale of 1 gives 0.3, so the highlighted button has
    // 0.7.
    _hoverScale = _originScale * 0.3f;
}

void InteractiveResultButton::Highlight(bool on) {
    _highlight.Kill();
    _highlight = TweenScale(GetNode(), on ? _originScale - _hoverScale : _originScale, 0.2s);
}

void InteractiveResultButton::OnTouchOffLast() {
    Highlight(false);
    OnClick();
}

} // namespace Views
