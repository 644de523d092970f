#pragma once

#include <cstdint>
#include <string_view>

namespace Content {

/// FNV-1a. Unlike `std::hash` it is the same on every machine and in every build, which item ids depend on.
constexpr std::uint64_t StableHash(std::string_view text) {
    std::uint64_t hash = 0xCBF29CE484222325;
    for (const char c : text) hash = (hash ^ std::uint8_t(c)) * 0x100000001B3;
    return hash;
}

} // namespace Content
