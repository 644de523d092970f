#include "vr_ui/widgets/motion/ui_animation_handler.h"

using namespace Engine;

void UiAnimationHandler::OnCreate() {
    if (_setup.hideOnStart) _setup.uiElement->SetPosition(_setup.offPosition->Position());
}

void UiAnimationHandler::SetElementVisibility(bool visible) {
    _move.Kill();
    const Node& anchor = visible ? *_setup.onPosition : *_setup.offPosition;
    _move = TweenPosition(*_setup.uiElement, anchor.Position(), _setup.animationTime).SetEase(_setup.ease);
}
