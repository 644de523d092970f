#pragma once

#include "content/surfaces/surface.h"

namespace Content {

/// Gives large triangles corners of their own where they meet a sharp rim. Simplifying leaves the rim's vertices
/// behind, and their sideways normals would streak across the broad face of a flat bone or muscle.
void SplitCreases(Surface& surface);

} // namespace Content
