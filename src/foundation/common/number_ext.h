/*
 * Reverses the byte order of 16-bit and 32-bit unsigned values: 0x1234 becomes 0x3412, and a
 * second call restores it.
 */
#pragma once

#include <cstdint>

/// Byte swapping.
namespace Tarvik::Common::Numbers::NumberExt {

constexpr std::uint16_t ChangeEndianness(std::uint16_t value) {
    return __builtin_bswap16(value);
}

constexpr std::uint32_t ChangeEndianness(std::uint32_t value) {
    return __builtin_bswap32(value);
}

} // namespace Tarvik::Common::Numbers::NumberExt
