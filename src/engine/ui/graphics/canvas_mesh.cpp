/*
 * Builds a canvas's quads into one mesh and splits its indices into ranges by texture. `Clear` and
 * `Append` set the order and the room, `Write` fills that room and may do so again for a few quads
 * alone, and nothing reaches the renderer before `Submit`. A quad's number is the link between
 * them: quad n owns vertices 4n to 4n + 3 and six indices from 6n.
 */
#include "engine/ui/graphics/canvas_mesh.h"

#include "engine/text/glyph_atlas.h"

namespace Engine::Ui {
namespace {

const Vec2 Corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

std::shared_ptr<Material> CanvasMaterial(bool alwaysOnTop) {
    auto material = Material::Create("Canvas");
    material->SetTexture("_Glyphs", GlyphAtlas::Shared().GetTexture());
    material->SetVector("_GlyphScale", {GlyphAtlas::Size, GlyphAtlas::Spread, GlyphAtlas::PixelsPerEm, 0});
    if (alwaysOnTop) {
        material->SetInt("_ZTest", int(DepthTest::Off));
        material->SetRenderQueue(RenderQueue::Overlay - 1);
    }
    return material;
}

} // namespace

CanvasMesh::CanvasMesh(Node& node, bool overlay, bool alwaysOnTop, int sortingOrder)
    : _renderer(node.Add<GeometryRenderer>(CanvasMaterial(alwaysOnTop))) {
    _renderer->SetOverlay(overlay);
    _renderer->SetSortingOrder(sortingOrder);
}

void CanvasMesh::Clear() {
    _data.indices.clear();
    _ranges.clear();
}

// A range takes at most one texture, and quads without one join whatever range is open. So quads
// with none, A, none and B make two ranges, the first holding three of the four. Vertices that
// were there before keep their old values until `Write` replaces them.
std::size_t CanvasMesh::Append(std::size_t count, const std::shared_ptr<Texture>& texture) {
    const std::size_t first = _data.indices.size() / 6, vertices = (first + count) * 4;
    if (count == 0) return first;
    if (_ranges.empty() || (texture && _ranges.back().texture && _ranges.back().texture != texture))
        _ranges.push_back({.first = std::uint32_t(first * 6)});
    // A range opened by plain quads takes on the first texture that follows.
    if (texture) _ranges.back().texture = texture;
    _ranges.back().count += std::uint32_t(count * 6);

    for (auto vertex = std::uint32_t(first * 4); vertex < vertices; vertex += 4)
        _data.indices.insert(_data.indices.end(), {vertex, vertex + 1, vertex + 2, vertex, vertex + 2, vertex + 3});
    _data.positions.resize(vertices);
    _data.uvs.resize(vertices);
    _data.colors.resize(vertices);
    for (std::vector<Vec4>& values : _data.custom) values.resize(vertices);
    return first;
}

void CanvasMesh::Write(std::size_t first, std::span<const Quad> quads, const Placing& placing) {
    const Vec3 right = placing.toCanvas[0], up = placing.toCanvas[1], origin = placing.toCanvas[3];
    std::size_t vertex = first * 4;
    for (const Quad& quad : quads) {
        const Color32 color = Color32::From(quad.color * placing.tint);
        for (const Vec2 corner : Corners) {
            // A quad that cannot be seen keeps its place in the mesh, but covers no pixels.
            const Vec2 point = quad.rect.min + quad.rect.Size() * (color.a > 0 ? corner : Vec2());
            const Vec3 position = origin + right * point.x + up * point.y;
            _data.positions[vertex] = position;
            _data.uvs[vertex] = quad.uv.min + quad.uv.Size() * corner;
            _data.colors[vertex] = color;
            // The place relative to the shape's centre, then half the shape's size.
            _data.custom[0][vertex] = Vec4(point - quad.shape.Center(), quad.shape.Size() / 2.f);
            _data.custom[1][vertex] = {float(quad.kind), quad.radius, quad.border, quad.sweep};
            // Distances to the left, bottom, right and top edges of the clip, negative outside it:
            // with a clip from 0 to 100, x = 30 gives 30 and 70. Without a clip all four are 1, so
            // none turns negative.
            _data.custom[2][vertex] =
                placing.clip ? Vec4(Vec2(position) - placing.clip->min, placing.clip->max - Vec2(position)) : Vec4(1);
            ++vertex;
        }
    }
}

void CanvasMesh::Submit() {
    // `Clear` leaves the vertices in place, so an empty canvas has to send empty data instead.
    _renderer->SetGeometry(_ranges.empty() ? MeshData() : _data, _ranges);
}

void CanvasMesh::SetVisible(bool visible) {
    if (_renderer) _renderer->SetEnabled(visible);
}

} // namespace Engine::Ui
