#include "vr_ui/widgets/motion/ui_animation_handler.h"

#include "engine/scene/node_tweens.h"

using namespace Engine;

void UiAnimationHandler::OnCreate() {
    if (_setup.hideOnStart) _setup.uiElement->SetPosition(_setup.offPosition->Position());
}

void UiAnimationHandler::SetElementVisibility(bool visible) {
    _move.Kill();
    const Node& anchor = visible ? *_setup.onPosition : *_setup.offPosition;
    Node& element = *_setup.uiElement;
    // In the parent's space, so that a parent that moves meanwhile, such as a bar that rises, takes the slide and its
    // anchors along, and the element still ends on its anchor.
    const Ref<Node> parent = element.Parent();
    _move =
        (parent ? TweenLocalPosition(element, parent->InverseTransformPoint(anchor.Position()), _setup.animationTime)
                : TweenPosition(element, anchor.Position(), _setup.animationTime))
            .SetEase(_setup.ease);
}
