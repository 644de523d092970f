#pragma once

#include "content/model/mesh.h"

namespace Content {

/// From the atlas data's frame (millimetres; +x the body's left, -y its front, +z up) to the pack's. It mirrors.
inline Mat4 AtlasToPack() {
    constexpr float scale = 0.001f, soleDepth = 0.078f, axisOffset = 0.1f;
    return {{-scale, 0, 0, 0}, {0, 0, -scale, 0}, {0, scale, 0, 0}, {0, soleDepth, -axisOffset, 1}};
}

} // namespace Content
