/*
 * Draws glyphs as signed distance fields and packs them into one shared texture, each on its first
 * use. `Find` returns the remembered entry or calls `Bake`, which scales the outline to pixels,
 * gets a place from `Allocate`, measures the edges and writes the texels. Empty entries are
 * remembered too, so a blank glyph, or one that found no room, is not tried again.
 */
#include "engine/text/glyph_atlas.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr float Reach = GlyphAtlas::Spread;

/// Distances from the pixels' centres to an outline. FreeType can make these too, but takes milliseconds a glyph, and
/// a panel that opens needs a hundred within one frame.
class DistanceField {
public:
    // Starting at the square of `Reach` caps the distance: a pixel that no edge comes near keeps
    // the full spread.
    explicit DistanceField(glm::ivec2 size)
        : _size(size), _squared(size.x * size.y, Reach * Reach), _crossings(size.x * size.y) {}

    /// In pixels, with the centre of the first at (0, 0), and at least `Spread` from the border.
    void Add(Vec2 from, Vec2 to) {
        // An edge without length would make `Measure` divide by zero.
        if (from == to) return;
        Measure(from, to);
        // A row counts if it is at or above the lower end and below the upper one. Edges from y 1
        // to 3 and from 3 to 5 take rows 1, 2 and 3, 4, so their common corner counts once. A
        // level edge takes no row, which also keeps the division below from zero.
        for (int y = int(std::ceil(std::min(from.y, to.y))); float(y) < std::max(from.y, to.y); ++y) {
            const float x = glm::mix(from.x, to.x, (float(y) - from.y) / (to.y - from.y));
            // Noted at the first pixel centre at or after the crossing, so one at x 2.3 goes to
            // pixel 3.
            _crossings[y * _size.x + int(std::ceil(x))] += to.y > from.y ? 1 : -1;
        }
    }

    void WriteRow(int y, std::uint8_t* out) const {
        int winding = 0;
        for (int x = 0; x < _size.x; ++x) {
            winding += _crossings[y * _size.x + x];
            // The running sum is the winding number, and anything but 0 is inside. Overlapping
            // contours thus stay filled, while a hole, which runs the other way, cancels to 0.
            const float distance = std::sqrt(_squared[y * _size.x + x]) * (winding ? 1.f : -1.f);
            // Maps -Reach to 0, the outline itself to 128 and +Reach to 255.
            out[x] = std::uint8_t(std::lround(127.5f + 127.5f * distance / Reach));
        }
    }

private:
    void Measure(Vec2 from, Vec2 to) {
        // Pixels further away could not get below the starting value, so they are skipped.
        const glm::ivec2 low = glm::max(glm::ivec2(glm::min(from, to) - Reach), 0);
        const glm::ivec2 high = glm::min(glm::ivec2(glm::max(from, to) + Reach), _size - 1);
        const float dx = to.x - from.x, dy = to.y - from.y, inverseLength = 1 / (dx * dx + dy * dy);
        for (int y = low.y; y <= high.y; ++y) {
            float* row = &_squared[y * _size.x];
            for (int x = low.x; x <= high.x; ++x) {
                const float px = float(x) - from.x, py = float(y) - from.y;
                // The place of the nearest point along the edge, from 0 to 1; beyond either end,
                // that end is the nearest.
                const float along = (px * dx + py * dy) * inverseLength;
                const float t = along < 0 ? 0 : along > 1 ? 1 : along;
                const float squared = (px - t * dx) * (px - t * dx) + (py - t * dy) * (py - t * dy);
                if (squared < row[x]) row[x] = squared;
            }
        }
    }

    glm::ivec2 _size;
    std::vector<float> _squared;
    std::vector<int> _crossings;
};

} // namespace

GlyphAtlas::GlyphAtlas()
    : _texture(std::make_shared<Texture>(Texture::Setup{.width = Size, .height = Size, .format = TextureFormat::R8})) {}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

const GlyphAtlas::Entry& GlyphAtlas::Find(Glyph glyph) {
    auto found = _entries.find(glyph);
    if (found == _entries.end()) found = _entries.emplace(glyph, Bake(glyph)).first;
    return found->second;
}

GlyphAtlas::Entry GlyphAtlas::Bake(Glyph glyph) {
    const std::vector<Font::Edge> edges = glyph ? glyph.font->Outline(glyph) : std::vector<Font::Edge>();
    if (edges.empty()) return {};

    constexpr float Scale = PixelsPerEm;
    Rect box{edges[0].from, edges[0].from};
    // The `to` ends are enough, since in a closed contour each `from` is another edge's `to`.
    for (const Font::Edge& edge : edges) box = {glm::min(box.min, edge.to), glm::max(box.max, edge.to)};
    // Rounding outwards keeps the pixel grid whole and leaves `Reach` on every side. A box from
    // 0.4 to 10.2 pixels gives an origin of -Reach and a size of 12 + 2 * Reach, where the added 1
    // counts the pixels at both ends.
    const Vec2 origin = glm::floor(box.min * Scale) - Reach;
    const glm::ivec2 size(glm::ceil(box.max * Scale) + Reach - origin + 1.f);
    const std::optional<glm::ivec2> place = Allocate(size);
    if (!place) {
        Log::Warning("The glyph atlas is full; some characters will not show");
        return {};
    }

    DistanceField field(size);
    for (const Font::Edge& edge : edges) field.Add(edge.from * Scale - origin, edge.to * Scale - origin);
    Bytes texels(size.x * size.y);
    for (int y = 0; y < size.y; ++y) field.WriteRow(y, &texels[y * size.x]);
    _texture->Write(place->x, place->y, size.x, size.y, texels);

    // The quad runs between the centres of the outer pixels, so filtering never reads a neighbour.
    const Vec2 span(size - 1), corner = Vec2(*place) + 0.5f;
    return {.quad = {origin / Scale, (origin + span) / Scale},
            .uv = {corner / float(Size), (corner + span) / float(Size)}};
}

// Fills shelves from left to right, each as high as its tallest glyph: after glyphs 20 and 30
// high, the next shelf starts 30 further on. A glyph that is refused takes no space, so a smaller
// one may still fit later.
std::optional<glm::ivec2> GlyphAtlas::Allocate(glm::ivec2 size) {
    if (_cursor.x + size.x > Size) {
        _cursor = {0, _cursor.y + _shelfHeight};
        _shelfHeight = 0;
    }
    if (size.x > Size || _cursor.y + size.y > Size) return std::nullopt;
    glm::ivec2 place = _cursor;
    _cursor.x += size.x;
    _shelfHeight = std::max(_shelfHeight, size.y);
    return place;
}

} // namespace Engine
