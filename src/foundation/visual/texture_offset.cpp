/*
 * Remembers the chosen tile and colour, and writes them to the renderer's property block when
 * either is set.
 */
#include "foundation/visual/texture_offset.h"

#include "engine/render/renderer.h"

using namespace Engine;

namespace Utils {

void TextureOffset::ChangeTexture(bool value) {
    const std::optional<ImageTile>& tile = value ? _setup.iconB : _setup.iconA;
    if (!tile) return;
    _currentImage = tile;
    SetTextureOffset();
}

void TextureOffset::SetColor(Color color) {
    _color = color;
    SetTextureOffset();
}

void TextureOffset::SetTextureOffset() {
    Renderer& renderer = *GetNode().Get<Renderer>();
    // Begins with the renderer's present properties, so that values set by others survive.
    PropertyBlock properties = renderer.Properties();
    // Tiling goes into x and y, coordinates into z and w: a default tile gives (1, 1, 0, 1).
    if (_currentImage) properties.SetVector("_Offset", Vec4(_currentImage->tiling, _currentImage->coordinates));
    if (_color) properties.SetColor(PropertyId::MainColor(), *_color);
    renderer.SetProperties(std::move(properties));
}

} // namespace Utils
