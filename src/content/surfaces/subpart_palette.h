#pragma once

#include "content/model/body_model.h"
#include "engine/render/image.h"

#include <map>

namespace Content {

/// The texture that tells painted subparts apart: one texel for each combination of colour ids that occurs.
/// One serves the whole pack, because all parts of a group share a material. The pack writer owns it.
class SubpartPalette {
public:
    explicit SubpartPalette(const BodyModel& body);

    /// The colour id of a structure's subpart at this index. They differ across the layers too.
    static std::uint8_t ColorId(std::size_t subpartIndex);

    /// The centre of each triangle's texel, from the texture's top left.
    std::vector<Vec2> TriangleUvs(const Structure& structure) const;
    Engine::Image ToImage() const;

private:
    using Mark = std::array<std::uint8_t, 3>;
    static std::vector<Mark> TriangleMarks(const Structure& structure);

    std::map<Mark, int> _texels;
    int _side = 16;
};

} // namespace Content
