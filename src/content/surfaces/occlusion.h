#pragma once

#include "content/surfaces/surface.h"

#include <span>

namespace Content {

struct OccludedSurface {
    Surface* surface;
    int level;        ///< It is shaded by its own level and the deeper ones, which are there whenever it is.
    bool castsShadow; ///< False for what is transparent.
    /// One of the pieces of a surface, which are brightened alike so that they show no seams where they meet.
    bool isPiece = false;
};

/// Darkens the colours of surfaces that are shown together wherever they lie in each other's creases, or in their own.
/// `strength` runs from 0 to 1.
void BakeOcclusion(std::span<const OccludedSurface> surfaces, float strength);

} // namespace Content
