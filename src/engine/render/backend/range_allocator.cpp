/*
 * Keeps the books on which runs of a buffer are taken, by element number alone. `Allocate` takes
 * the lowest hole that is large enough or else moves the end, and `Free` merges a run with its
 * neighbours.
 */
#include "engine/render/backend/range_allocator.h"

#include <algorithm>
#include <utility>

namespace Engine::Backend {

Range RangeAllocator::Allocate(std::uint32_t count) {
    if (count == 0) return {};
    _used += count;
    const auto hole = std::ranges::find_if(_holes, [&](const auto& each) { return each.second >= count; });
    if (hole == _holes.end()) return {std::exchange(_end, _end + count), count};
    // The rest of a larger hole stays free: taking 3 from a hole of 8 at 10 gives 10 to 12 and
    // leaves 5 at 13.
    const auto [first, size] = *hole;
    _holes.erase(hole);
    if (size > count) _holes.emplace(first + count, size - count);
    return {first, count};
}

bool RangeAllocator::HasRoom(std::size_t count, std::size_t limit) const {
    return _end + count <= limit || std::ranges::any_of(_holes, [&](const auto& each) { return each.second >= count; });
}

void RangeAllocator::Free(Range range) {
    if (range.count == 0) return;
    _used -= range.count;
    if (const auto next = _holes.extract(range.first + range.count)) range.count += next.mapped();
    if (auto before = _holes.lower_bound(range.first); before != _holes.begin()) {
        --before;
        if (before->first + before->second == range.first) {
            range = {before->first, before->second + range.count};
            _holes.erase(before);
        }
    }
    // A run that reaches the end, merged holes included, lowers the end instead of becoming a
    // hole, so no hole ever touches it.
    if (range.first + range.count == _end)
        _end = range.first;
    else
        _holes.emplace(range.first, range.count);
}

} // namespace Engine::Backend
