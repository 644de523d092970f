#include "anatomy/presenter/sorting_rings.h"

namespace Presenters {
namespace {

constexpr float LowestTier = 0.75f, TierHeight = 0.7f, TiersReach = 2;
constexpr float FirstAngle = 45, SmallestStep = 2;

} // namespace

Pose SortingRings::Next() {
    if (++_slot % int(360 / _step) == 0) {
        _tier += TierHeight;
        _slot = 0;
    }
    if (_tier > TiersReach) {
        _radius += 1;
        _step = std::max(_step - 2, SmallestStep);
        _tier = 0;
    }
    const Quat outwards = Euler(0, _step * float(_slot) + FirstAngle, 0);
    return {_scale * (outwards * Direction::Forward * _radius + Direction::Up * (_tier + LowestTier)), outwards};
}

} // namespace Presenters
