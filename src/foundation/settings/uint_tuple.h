#pragma once

#include <cstdint>

namespace Utils {

/// A cell of a grid.
struct UIntTuple {
    std::uint32_t item1 = 0, item2 = 0;
    bool operator==(const UIntTuple&) const = default;
};

} // namespace Utils
