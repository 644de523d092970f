/*
 * Marks each triangle with three colour ids, one for each layer, and gives each distinct mark a
 * texel in a square texture. The constructor numbers the marks and settles the side; the
 * coordinates and the image both read that numbering, so they agree.
 */
#include "content/surfaces/subpart_palette.h"

#include "anatomy_data/database/anatomy_database_helpers.h"

#include <stdexcept>

namespace Content {

using Database::AnatomyDatabaseHelpers::NoSubpart;

SubpartPalette::SubpartPalette(const BodyModel& body) {
    // Structures without subparts are passed over below, yet their triangles look up this mark
    // too.
    _texels[{NoSubpart, NoSubpart, NoSubpart}] = 0;
    for (const Structure& structure : body.Structures())
        if (!structure.subparts.empty())
            for (const Mark& mark : TriangleMarks(structure)) _texels.try_emplace(mark, int(_texels.size()));
    while (_side * _side < std::ssize(_texels)) _side *= 2;
}

std::uint8_t SubpartPalette::ColorId(std::size_t subpartIndex) {
    // Every other value, which leaves the shader some slack when it compares.
    const std::size_t id = 2 * (subpartIndex + 1);
    if (id >= NoSubpart - 1) throw std::out_of_range("A bone has too many painted subparts");
    return std::uint8_t(id);
}

std::vector<SubpartPalette::Mark> SubpartPalette::TriangleMarks(const Structure& structure) {
    std::vector<Mark> marks(structure.mesh.triangles.size(), {NoSubpart, NoSubpart, NoSubpart});
    for (std::size_t index = 0; index < structure.subparts.size(); ++index) {
        const PaintedSubpart& subpart = structure.subparts[index];
        // Within a layer, a later subpart overrides an earlier one on a triangle they share.
        for (const auto triangle : subpart.triangles) marks.at(triangle).at(int(subpart.layer)) = ColorId(index);
    }
    return marks;
}

std::vector<Vec2> SubpartPalette::TriangleUvs(const Structure& structure) const {
    std::vector<Vec2> uvs;
    for (const Mark& mark : TriangleMarks(structure)) {
        const int texel = _texels.at(mark);
        // Half a texel is added to hit the centre: with a side of 16, texel 18 is column 2, row 1,
        // at (2.5 / 16, 1.5 / 16).
        uvs.push_back((Vec2(texel % _side, texel / _side) + 0.5f) / float(_side));
    }
    return uvs;
}

Engine::Image SubpartPalette::ToImage() const {
    // Texels beyond the last mark stay unpainted.
    Engine::Image image(_side, _side, {NoSubpart, NoSubpart, NoSubpart});
    for (const auto& [mark, texel] : _texels) image.At(texel % _side, texel / _side) = {mark[0], mark[1], mark[2]};
    image.FlipRows();
    return image;
}

} // namespace Content
