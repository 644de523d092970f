#pragma once

#include "engine/text/font.h"

#include <map>

namespace Engine {

class Texture;

/// One square image of signed distances that holds every glyph drawn so far, of all fonts, so that text and icons
/// share a draw call and stay sharp at any size. 128 lies on the outline and higher is inside. Main thread only.
class GlyphAtlas {
public:
    static constexpr int Size = 2048;
    static constexpr int PixelsPerEm = 56;
    /// How far from the outline, in pixels, the distances reach.
    static constexpr int Spread = 8;

    struct Entry {
        Rect quad; ///< In ems from the pen. Empty for a glyph with nothing to draw.
        Rect uv;
    };

    /// The process's atlas. It only ever grows, so it is a cache and no state.
    static GlyphAtlas& Shared();

    /// Draws the glyph into the image if it is not there yet.
    const Entry& Find(Glyph glyph);

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }

private:
    GlyphAtlas();
    Entry Bake(Glyph glyph);
    std::optional<glm::ivec2> Allocate(glm::ivec2 size);

    std::shared_ptr<Texture> _texture;
    std::map<Glyph, Entry> _entries;
    glm::ivec2 _cursor;
    int _shelfHeight = 0;
};

} // namespace Engine
