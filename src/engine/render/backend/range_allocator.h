#pragma once

#include <cstdint>
#include <map>

namespace Engine::Backend {

/// A run of elements in a buffer.
struct Range {
    std::uint32_t first = 0, count = 0;
};

/// Hands out runs of a buffer, filling holes before it moves the end. The buffer is the caller's to grow.
class RangeAllocator {
public:
    Range Allocate(std::uint32_t count);
    void Free(Range range);
    /// Whether `Allocate(count)` would fill a hole or keep `End` within `limit`.
    bool HasRoom(std::size_t count, std::size_t limit) const;

    /// One past the last element in use.
    std::uint32_t End() const { return _end; }
    /// The elements in use; the rest up to `End` are holes.
    std::uint32_t Used() const { return _used; }

private:
    std::map<std::uint32_t, std::uint32_t> _holes; ///< From first element to count. No two touch.
    std::uint32_t _end = 0, _used = 0;
};

} // namespace Engine::Backend
