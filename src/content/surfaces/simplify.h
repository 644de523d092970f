#pragma once

#include "content/surfaces/surface.h"

#include <span>

namespace Content {

/// Thins a mesh out to what can be seen up close, and gives it normals and coarser levels of detail.
/// `color` is for a mesh without colours of its own.
Surface Simplify(const Mesh& mesh, Color color);

/// Gives each triangle of every level one texture coordinate, so that no triangle blends two texels.
/// `triangleUvs` has one for each triangle of `mesh`; the borders between them survive the simplification.
Surface SimplifyPainted(const Mesh& mesh, Color color, std::span<const Vec2> triangleUvs);

} // namespace Content
