/*
 * Converts colours to bytes and turns pictures upside down in place.
 */
#include "engine/render/image.h"

#include <algorithm>

namespace Engine {

Color32 Color32::From(Color color) {
    // Adding 0.5 rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128. Clamping first keeps the
    // result within a byte.
    const auto byte = [](float value) { return std::uint8_t(Clamp01(value) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void Image::FlipRows() {
    const auto row = [&](int y) { return pixels.begin() + y * width; };
    // Stops at half the height, or rows would be swapped back; an odd middle row stays.
    for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
}

} // namespace Engine
