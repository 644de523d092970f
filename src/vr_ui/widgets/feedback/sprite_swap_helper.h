#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"

namespace UI {

/// Cross-fades sprites on two images that lie on top of each other.
class SpriteSwapHelper {
public:
    SpriteSwapHelper(Engine::Ref<Engine::Ui::Image> first, Engine::Ref<Engine::Ui::Image> second)
        : _current{first}, _other{second} {}

    Engine::Ui::Image& CurrentImage() const { return *_current.image; }
    /// The alpha that `DoFade` was last asked for.
    float Fade() const { return _fade; }
    Engine::Tween DoSwapSprite(Engine::Ui::Sprite sprite, Engine::Seconds duration);
    Engine::Tween DoFade(float alpha, Engine::Seconds duration);

private:
    struct Layer {
        Engine::Ref<Engine::Ui::Image> image;
        Engine::Tween fade;

        Engine::Tween FadeTo(float alpha, Engine::Seconds duration);
    };

    Layer _current, _other;
    float _fade = 0;
};

} // namespace UI
