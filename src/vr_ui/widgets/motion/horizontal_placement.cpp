/*
 * Hangs the content under the anchor of the chosen layout, then takes its local pose to zero, at
 * once or by a tween.
 */
#include "vr_ui/widgets/motion/horizontal_placement.h"

#include "engine/scene/node_tweens.h"
#include "foundation/nodes/node_extensions.h"

using namespace Engine;

void HorizontalPlacement::Init() {
    _setup.content->SetParent(_setup.verticalTransform, Keep::LocalPose);
}

void HorizontalPlacement::SetContentOrientation(bool isHorizontal, bool animated) {
    _setup.content->SetParent(isHorizontal ? _setup.horizontalContentCenter : _setup.verticalTransform);
    AnimateOrientation(animated);
}

void HorizontalPlacement::AnimateOrientation(bool animated) {
    Node& content = *_setup.content;
    // A tween still running would go on writing the pose, against the reset or the new tween.
    _move.Kill();
    if (!animated) return Extensions::Reset(content);
    _move = Sequence(content)
                .Append(TweenLocalRotation(content, Quat(), _setup.animationTime).SetEase(_setup.ease))
                .Join(TweenLocalPosition(content, Vec3(), _setup.animationTime).SetEase(_setup.ease));
}
