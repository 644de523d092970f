#pragma once

#include "engine/scene/node.h"

namespace Views {

/// Where the parts of an unfolded structure go, as the eyes see them: each moves away from the middle, and then as
/// little further as it takes for no two to overlap in the picture, so that each part can be read and pointed at.
class SpreadLayout {
public:
    /// A part's box in the plane of the picture, in metres across and up the view.
    struct Part {
        Engine::Vec2 centre, halfSize;
    };

    /// `spread` is how much further from the middle each part goes at first; `gap` is left between neighbours.
    static std::vector<Engine::Vec2> Arrange(std::span<const Part> parts, float spread, float gap);
    /// The box around all the parts at these centres.
    static Engine::Rect Extent(std::span<const Part> parts, std::span<const Engine::Vec2> centres);
};

} // namespace Views
