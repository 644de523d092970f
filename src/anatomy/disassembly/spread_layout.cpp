#include "anatomy/disassembly/spread_layout.h"

using namespace Engine;

namespace Views {
namespace {

/// Enough for a skull's thirty bones to come apart.
constexpr int MostRounds = 400;

} // namespace

std::vector<Vec2> SpreadLayout::Arrange(std::span<const Part> parts, float spread, float gap) {
    Vec2 middle(0);
    for (const Part& part : parts) middle += part.centre / float(parts.size());
    std::vector<Vec2> centres;
    for (const Part& part : parts) centres.push_back(middle + (part.centre - middle) * spread);

    // Each overlap is undone along the axis where it is smaller, half by each part, until none is left.
    for (int round = 0; round < MostRounds; ++round) {
        bool moved = false;
        for (std::size_t one = 0; one < parts.size(); ++one) {
            for (std::size_t other = one + 1; other < parts.size(); ++other) {
                const Vec2 apart = centres[other] - centres[one];
                const Vec2 overlap = parts[one].halfSize + parts[other].halfSize + gap - glm::abs(apart);
                if (overlap.x <= 0 || overlap.y <= 0) continue;
                const int axis = overlap.x < overlap.y ? 0 : 1;
                // Two parts at one place go different ways.
                const float side = apart[axis] != 0 ? glm::sign(apart[axis]) : (other % 2 ? 1.f : -1.f);
                centres[one][axis] -= side * overlap[axis] / 2;
                centres[other][axis] += side * overlap[axis] / 2;
                moved = true;
            }
        }
        if (!moved) break;
    }
    return centres;
}

Rect SpreadLayout::Extent(std::span<const Part> parts, std::span<const Vec2> centres) {
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        low = glm::min(low, centres[i] - parts[i].halfSize);
        high = glm::max(high, centres[i] + parts[i].halfSize);
    }
    return parts.empty() ? Rect{Vec2(0), Vec2(0)} : Rect{low, high};
}

} // namespace Views
