/*
 * Polls the control's selection state and tweens its local z when that changes. The first frame
 * stores the resting z, to which later tweens return.
 */
#include "vr_ui/widgets/feedback/spatial_press_animation.h"

#include "engine/engine.h"

using namespace Engine;

namespace UI {

void SpatialPressAnimation::OnFirstFrame() {
    _zOriginal = _setup.selectable->GetNode().LocalPosition().z;
}

void SpatialPressAnimation::OnFrame() {
    const auto state = Utilities::SelectableExtensions::GetCurrentSelectionState(*_setup.selectable);
    // `exchange` stores the new state and yields the old one, so a tween starts on a change and
    // not on each frame.
    if (std::exchange(_lastSelectionState, state) == state) return;
    const float z = state == Utilities::SelectionState::Highlighted ? _setup.zOffset : _zOriginal;
    _tween.Kill();
    _tween = TweenLocalPosition(_setup.selectable->GetNode(), Axis::Z, z, _setup.duration);
}

} // namespace UI
