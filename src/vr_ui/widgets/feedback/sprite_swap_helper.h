#pragma once

#include "engine/engine.h"
#include "engine/ui/graphics/image.h"

namespace UI {

/// Cross-fades sprites on two images that lie on top of each other.
class SpriteSwapHelper {
public:
    SpriteSwapHelper(Ref<Ui::Image> first, Ref<Ui::Image> second) : _current{first}, _other{second} {}

    Ui::Image& CurrentImage() const { return *_current.image; }
    /// The alpha that `DoFade` was last asked for.
    float Fade() const { return _fade; }
    Tween DoSwapSprite(Ui::Sprite sprite, Seconds duration);
    Tween DoFade(float alpha, Seconds duration);

private:
    struct Layer {
        Ref<Ui::Image> image;
        Tween fade;

        Tween FadeTo(float alpha, Seconds duration);
    };

    Layer _current, _other;
    float _fade = 0;
};

} // namespace UI
