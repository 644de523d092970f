#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// A colour as meshes and textures store it.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    static Color32 From(Color color);
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    bool operator==(const Color32&) const = default;
};

/// A picture in memory. Row 0 is the bottom one.
struct Image {
    int width = 0, height = 0;
    std::vector<Color32> pixels;

    Image() = default;
    Image(int width, int height, Color32 fill = {}) : width(width), height(height), pixels(width * height, fill) {}

    Color32& At(int x, int y) { return pixels.at(y * width + x); }
    Color32 At(int x, int y) const { return pixels.at(y * width + x); }
    /// Swaps top and bottom, for files that store the top row first.
    void FlipRows();
};

} // namespace Engine
