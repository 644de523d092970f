#include "vr_ui/menus/search/highlight_controller.h"

using namespace Engine;

namespace Tutorial::Intro {

void HighlightController::Highlight(Node& target) {
    _target = target;
    GetNode().SetPosition(target.Position()).SetActive(true);
}

void HighlightController::UnHighlight() {
    _target = {};
    GetNode().SetActive(false);
}

void HighlightController::OnLateFrame() {
    if (!_target) return UnHighlight();
    // The scale keeps it in proportion to a body that has grown, as in ant mode.
    GetNode().SetPosition(_target->Position()).SetLocalScale(_target->Scale());
}

} // namespace Tutorial::Intro
