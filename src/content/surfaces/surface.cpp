/*
 * Chooses levels of detail by their error, joins two surfaces level by level, and converts colours
 * between sRGB and linear light.
 */
#include "content/surfaces/surface.h"

#include <glm/gtc/color_space.hpp>

namespace Content {

Bounds Surface::GetBounds() const {
    return BoundsOf(positions);
}

const Surface::Level& Surface::LevelWithin(float error) const {
    static const Level nothing;
    if (levels.empty()) return nothing;
    // Relies on the errors rising from level to level. An error of 0 yields the finest level, even
    // though that strays further.
    std::size_t index = 0;
    while (index + 1 < levels.size() && levels[index + 1].error <= error) ++index;
    return levels[index];
}

void Surface::Append(const Surface& other) {
    // The other's vertices will follow ours, so its indices shift by our count.
    const auto first = std::uint32_t(positions.size());
    std::vector<Level> joined;
    const auto join = [&](float error) {
        const Level& theirs = other.LevelWithin(error);
        // A copy, because the later joins still read our own levels, which are replaced only after
        // the last.
        Level level = LevelWithin(error);
        level.error = std::max(level.error, theirs.error);
        for (const auto& [a, b, c] : theirs.triangles) level.triangles.push_back({first + a, first + b, first + c});
        // An error at which neither surface gets coarser adds no level.
        if (joined.empty() || level.triangles.size() < joined.back().triangles.size())
            joined.push_back(std::move(level));
    };
    join(0);
    for (const float error : CoarseErrors) join(error);

    levels = std::move(joined);
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    colors.insert(colors.end(), other.colors.begin(), other.colors.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
}

Vec3 ToLinear(Color color) {
    return glm::convertSRGBToLinear(Vec3(color.r, color.g, color.b));
}

Color FromLinear(Vec3 light) {
    const Vec3 shown = glm::convertLinearToSRGB(light);
    return {shown.r, shown.g, shown.b};
}

} // namespace Content
