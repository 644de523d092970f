/*
 * The current layer is the one in front for callers, and a swap exchanges the roles of the two.
 */
#include "vr_ui/widgets/feedback/sprite_swap_helper.h"

using namespace Engine;

namespace UI {

Tween SpriteSwapHelper::Layer::FadeTo(float alpha, Seconds duration) {
    fade.Kill();
    return fade = Ui::TweenFade(*image, alpha, duration);
}

Tween SpriteSwapHelper::DoSwapSprite(Ui::Sprite sprite, Seconds duration) {
    _current.FadeTo(0, duration);
    // Image and running fade change places together. The sprite is set after this, so the outgoing
    // image keeps its old one while it fades.
    std::swap(_current, _other);
    _current.image->SetSprite(std::move(sprite));
    return _current.FadeTo(1, duration);
}

Tween SpriteSwapHelper::DoFade(float alpha, Seconds duration) {
    _fade = alpha;
    return _current.FadeTo(alpha, duration);
}

} // namespace UI
