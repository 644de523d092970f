/*
 * Turns an image's settings into at most one quad. `WholeQuad` places the full picture, then
 * `AddQuads` widens it for smooth edges and cuts it to the fill amount, and `Reframe` moves the
 * texture coordinates along with the edges. The setters ask for a redraw only if the value is a
 * new one.
 */
#include "engine/ui/graphics/image.h"

#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"

namespace Engine::Ui {
namespace {

/// The largest rectangle of those proportions in the middle of `rect`.
Rect Fitted(Rect rect, Vec2 proportions) {
    // The tighter side decides the scale: proportions of 2 to 1 in a square of 100 give min(50,
    // 100) = 50, so the result is 100 by 50.
    const Vec2 half = proportions * std::min(rect.Width() / proportions.x, rect.Height() / proportions.y) / 2.f;
    return {rect.Center() - half, rect.Center() + half};
}

/// Gives the quad other edges, and keeps its picture where it is.
void Reframe(Quad& quad, Rect rect) {
    // Divides by the quad's size, so the quad must not be empty; `AddQuads` returns early for one
    // that is.
    const Vec2 uvPerUnit = quad.uv.Size() / quad.rect.Size();
    quad.uv = {quad.uv.min + (rect.min - quad.rect.min) * uvPerUnit,
               quad.uv.max + (rect.max - quad.rect.max) * uvPerUnit};
    quad.rect = rect;
}

} // namespace

Image::Image(Setup setup) : Graphic(setup.color, setup.raycastTarget), _setup(std::move(setup)) {}

void Image::SetSprite(Sprite sprite) {
    if (std::exchange(_setup.sprite, sprite) != sprite) Redraw();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so that going from 1 to 1.5 redraws nothing.
    amount = Clamp01(amount);
    if (std::exchange(_setup.fillAmount, amount) != amount) Redraw();
}

void Image::SetFillMethod(FillMethod method) {
    if (std::exchange(_setup.fillMethod, method) != method) Redraw();
}

Quad Image::WholeQuad() const {
    const Sprite& sprite = _setup.sprite;
    Rect rect = GetRectTransform().GetRect();
    // An icon wins over a texture. Its entry is measured in ems, so it is scaled by the largest
    // square that fits, and that square is also the shape by which a fill is measured.
    if (sprite.icon) {
        const GlyphAtlas::Entry& entry = GlyphAtlas::Shared().Find(sprite.icon);
        const Rect em = Fitted(rect, Vec2(1));
        return {.kind = Quad::Kind::Glyph,
                .rect = {em.min + entry.quad.min * em.Size(), em.min + entry.quad.max * em.Size()},
                .uv = entry.uv,
                .color = GetColor(),
                .shape = em};
    }
    if (sprite.texture && _setup.preserveAspect)
        rect = Fitted(rect, glm::abs(sprite.uv.Size()) * Vec2(sprite.texture->Width(), sprite.texture->Height()));
    return {.kind = sprite.texture ? Quad::Kind::Texture : Quad::Kind::Shape,
            .rect = rect,
            .uv = sprite.uv,
            .color = GetColor(),
            .shape = rect,
            .radius = std::min({_setup.radius, rect.Width() / 2, rect.Height() / 2}),
            .border = _setup.border};
}

void Image::AddQuads(std::vector<Quad>& quads) {
    Quad quad = WholeQuad();
    if (IsEmpty(quad.rect) || _setup.fillAmount <= 0) return;

    Rect edges = quad.rect;
    if (quad.kind != Quad::Kind::Glyph) { // The smoothed edge needs some room outside the shape.
        // A twentieth of the longer side, up to 2 units: 1 for a side of 20, and 2 from 40
        // upwards.
        const float fringe = std::min(2.f, std::max(edges.Width(), edges.Height()) * 0.05f);
        edges = {edges.min - fringe, edges.max + fringe};
    }
    if (const float amount = _setup.fillAmount; amount < 1) {
        // Measured on the shape and not on the widened edges: a shape from 0 to 100 that is half
        // full ends at 50. The clamp matters for icons, whose glyph may cover less than its
        // square: with a glyph from 20 to 80, an amount of 0.1 ends at 20 and shows nothing.
        const Vec2 end = glm::clamp(quad.shape.min + quad.shape.Size() * amount, edges.min, edges.max);
        switch (_setup.fillMethod) {
        case FillMethod::Horizontal: edges.max.x = end.x; break;
        case FillMethod::Vertical: edges.max.y = end.y; break;
        case FillMethod::Clockwise: quad.sweep = amount; break;
        case FillMethod::Anticlockwise: quad.sweep = -amount; break;
        }
    }
    Reframe(quad, edges);
    quads.push_back(quad);
}

Tween TweenFill(Image& image, float end, Seconds duration) {
    return TweenValue(
        image, [&image] { return image.FillAmount(); }, [&image](float amount) { image.SetFillAmount(amount); }, end,
        duration);
}

} // namespace Engine::Ui
