/*
 * Flies an icon out and back with one tween for each direction. Each flight ignores a repeat of
 * itself and completes the opposite one first, so the two never pull at the node together.
 */
#include "vr_ui/widgets/buttons/interactive_menu_icon.h"

#include "engine/engine.h"

using namespace Engine;

namespace Views::UI {

void InteractiveMenuIcon::OnFirstFrame() {
    // Must be read before the scale is set to 0, as this is the size to which the icon grows
    // again.
    _initialScale = GetNode().LocalScale();
    _initialPosition = GetNode().LocalPosition();
    GetNode().SetLocalScale(0);
}

void InteractiveMenuIcon::GoToPosition(float angle, float radius, Seconds duration) {
    if (_showTween.IsPlaying()) return Log::Info("{} is already flying out", GetNode().Name());
    _backTween.Kill(true);
    // Angle 0 with radius 2 gives x 2, z 0; a quarter turn gives x 0, z 2. The height is kept.
    const Vec3 place(std::cos(angle) * radius, GetNode().LocalPosition().y, std::sin(angle) * radius);
    _showTween = Fly(place, duration, _initialScale, duration / 2);
}

void InteractiveMenuIcon::GoToInitialPosition(Seconds duration) {
    if (_backTween.IsPlaying()) return Log::Info("{} is already flying back", GetNode().Name());
    _showTween.Kill(true);
    _backTween = Fly(_initialPosition, duration, Vec3(0), duration / 5);
}

Tween InteractiveMenuIcon::Fly(Vec3 position, Seconds duration, Vec3 scale, Seconds scaleDuration) {
    // Scale and position start together; on the way back a 1 s flight shrinks the icon to nothing
    // within 0.2 s.
    return Sequence(*this)
        .Append(TweenScale(GetNode(), scale, scaleDuration))
        .Join(TweenLocalPosition(GetNode(), position, duration).SetEase(Ease::OutElastic));
}

} // namespace Views::UI
