#pragma once

#include "engine/ui/graphics/graphic.h"

namespace Engine::Ui {

/// What an image shows: an icon, a part of a texture, or, if empty, a plain shape.
struct Sprite {
    Glyph icon;
    std::shared_ptr<Texture> texture;
    Rect uv{{0, 0}, {1, 1}};

    Sprite() = default;
    Sprite(Glyph icon) : icon(icon) {}
    Sprite(std::shared_ptr<Texture> texture, Rect uv = {{0, 0}, {1, 1}}) : texture(std::move(texture)), uv(uv) {}

    explicit operator bool() const { return icon || texture; }
    bool operator==(const Sprite&) const = default;
};

/// How an image grows as its fill amount goes from 0 to 1. The radial ways start at the top.
enum class FillMethod { Horizontal, Vertical, Clockwise, Anticlockwise };

/// A rounded rectangle or its frame, an icon, or a texture. Only a texture can cost its canvas a further draw call.
class Image final : public Graphic {
public:
    struct Setup {
        Color color = Colors::White;
        Sprite sprite;    ///< An icon is centred, as large as fits.
        float radius = 0; ///< Of the corners; a large one makes a circle or a pill.
        float border = 0; ///< If above 0, only a frame of this width is drawn.
        FillMethod fillMethod = FillMethod::Horizontal;
        float fillAmount = 1;
        bool preserveAspect = false; ///< Of a texture.
        bool raycastTarget = false;
    };
    explicit Image(Setup setup);
    Image() : Image(Setup{}) {}

    const Sprite& GetSprite() const { return _setup.sprite; }
    void SetSprite(Sprite sprite);
    float FillAmount() const { return _setup.fillAmount; }
    /// Clamped to [0, 1].
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return _setup.fillMethod; }
    void SetFillMethod(FillMethod method);

    void AddQuads(std::vector<Quad>& quads) override;
    std::shared_ptr<Texture> MainTexture() const override { return _setup.sprite.texture; }

private:
    Quad WholeQuad() const;

    Setup _setup;
};

Tween TweenFill(Image& image, float end, Seconds duration);

} // namespace Engine::Ui
