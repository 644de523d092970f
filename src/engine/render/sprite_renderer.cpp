/*
 * Draws a picture on a quad through the renderer's own material, so changes do not reach other
 * sprites.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/primitives.h"

namespace Engine {

SpriteRenderer::SpriteRenderer(Setup setup)
    : MeshRenderer(Primitives::Quad(setup.size), Material::Create("Unlit/Transparent")) {
    SetTexture(std::move(setup.texture), setup.region);
    SetColor(setup.color);
}

void SpriteRenderer::SetTexture(std::shared_ptr<Texture> texture, Rect region) {
    OwnMaterial()->SetMainTexture(std::move(texture));
    // Size, then lower corner: the whole texture gives (1, 1, 0, 0).
    OwnMaterial()->SetVector("_Offset", Vec4(region.Size(), region.min));
}

} // namespace Engine
