/*
 * Moves the content between its standing and lying parents, then clears the local offset left by
 * the move.
 */
#include "mobile/ar/horizontal_placement.h"

#include "engine/scene/node_tweens.h"

using namespace Engine;

void HorizontalPlacement::Init() {
    if (_setup.content && _setup.standingParent) _setup.content->SetParent(_setup.standingParent, Keep::LocalPose);
}

void HorizontalPlacement::SetContentOrientation(bool isHorizontal, bool animated) {
    Node* content = _setup.content.Get();
    const Ref<Node> parent = isHorizontal ? _setup.lyingParent : _setup.standingParent;
    if (!content || !parent) return;
    content->SetParent(parent, Keep::WorldPose);
    // Earlier tweens aim at the same local pose but under the former parent; left running, they
    // would compete with the new ones or undo the immediate placement.
    _rotation.Kill();
    _position.Kill();
    if (!animated) {
        content->SetLocalPosition({0, 0, 0}).SetLocalRotation(Quat(1, 0, 0, 0));
        return;
    }
    _rotation = TweenLocalRotation(*content, Quat(1, 0, 0, 0), _setup.animationTime).SetEase(_setup.easing);
    _position = TweenLocalPosition(*content, {0, 0, 0}, _setup.animationTime).SetEase(_setup.easing);
}
