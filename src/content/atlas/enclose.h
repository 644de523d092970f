#pragma once

#include "content/model/mesh.h"

#include <span>

namespace Content {

/// Swells closed surfaces wherever something pokes out of them by a little: the built-in skin and lungs were not made
/// for the atlas's muscles and bronchi. What lies further out than `reach` is taken to be meant so. Each swelling is
/// at least `spread` wide, and wider the higher it is. A cover gives along its normals; with `carrying`, along those of
/// its surface smoothed that often, so that a form on it, such as a breast, is carried out whole rather than swollen.
void Enclose(std::span<Mesh* const> covers, std::span<const Mesh* const> contents, float reach, float spread = 0.012f,
             int carrying = 0);

} // namespace Content
