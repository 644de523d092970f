/*
 * Two generators of places, each driven by its own slot counter, so that a place depends on how
 * many calls came before it. The rings fill a circle tier by tier and then widen. The columns pick
 * a cell in view space, pass over covered ones, and place the result by the camera's pose.
 */
#include "anatomy/presenter/sorting_rings.h"

#include <algorithm>

using namespace Engine;

namespace Presenters {
namespace {

constexpr float LowestTier = 0.75f, TierHeight = 0.7f, TiersReach = 2;
constexpr float FirstAngle = 45, SmallestStep = 2;
/// In metres: a place, tall enough for a long bone, and the band that is left to the body. Of the window, the share
/// that is filled.
constexpr float CellWidth = 0.35f, CellHeight = 0.5f, BodyHalfWidth = 0.35f, Filled = 0.9f, NearerEachRound = 0.15f;

} // namespace

Pose SortingRings::Next() {
    // The counter goes up before it is used: at a step of 24 degrees a tier has 15 slots, so the
    // first call gets slot 1, at 69 degrees, and the fifteenth wraps to slot 0 one tier up.
    if (++_slot % int(360 / _step) == 0) {
        _tier += TierHeight;
        _slot = 0;
    }
    if (_tier > TiersReach) {
        _radius += 1;
        // The lower limit keeps the step from reaching zero, by which the slot count is divided.
        _step = std::max(_step - 2, SmallestStep);
        _tier = 0;
    }
    const Quat outwards = Euler(0, _step * float(_slot) + FirstAngle, 0);
    return {_scale * (outwards * Direction::Forward * _radius + Direction::Up * (_tier + LowestTier)), outwards};
}

// At a depth of 2 and 60 degrees the half height is 2 * 0.577 * 0.9 = 1.04, which gives 4 rows
// and, at aspect 1, one column. There is at least one of each, so a round is never empty.
SortingColumns::SortingColumns(const View& view)
    : _view(view),
      _halfHeight(view.depth * std::tan(glm::radians(view.fieldOfView / 2)) * Filled),
      _halfWidth(_halfHeight * view.aspect),
      _rows(std::max(1, int(2 * _halfHeight / CellHeight))),
      _columns(std::max(1, int((_halfWidth - BodyHalfWidth) / CellWidth))) {}

Pose SortingColumns::Next() {
    const int perRound = 2 * _rows * _columns;
    for (int tried = 1;; ++tried) {
        // The side alternates fastest, then the row, then the column: with 4 rows, slot 9 is
        // column 1, row 0, on the negative side.
        const int slot = _slot % perRound, round = _slot / perRound;
        ++_slot;
        const int column = slot / (2 * _rows), row = slot % (2 * _rows) / 2;
        const float side = slot % 2 == 0 ? 1.f : -1.f;
        const Vec3 inView{side * (BodyHalfWidth + CellWidth * (float(column) + 0.5f)),
                          _halfHeight - CellHeight * (float(row) + 0.5f),
                          std::max(_view.depth - NearerEachRound * float(round), CellHeight)};
        // A round of places that are all hidden would never end.
        const Vec2 half(CellWidth / 2, CellHeight / 2);
        const auto hides = [&](const Rect& panel) {
            return inView.x - half.x < panel.max.x && panel.min.x < inView.x + half.x &&
                   inView.y - half.y < panel.max.y && panel.min.y < inView.y + half.y;
        };
        // The last try of a round is handed out even if a panel covers it.
        if (tried < perRound && std::ranges::any_of(_view.covered, hides)) continue;
        const Vec3 position = _view.camera.position + _view.camera.rotation * inView;
        const Vec3 towardsCamera = _view.camera.position - position;
        return {position, Euler(0, glm::degrees(std::atan2(towardsCamera.x, towardsCamera.z)), 0)};
    }
}

} // namespace Presenters
