#pragma once

#include "content/shapes/field.h"

/// Turns fields into closed meshes. It samples only a narrow band about the surface, so its cost follows the area.
namespace Content {

/// A grid spacing that shows the field's thin parts without spending too many triangles on it.
float ChooseCell(const Field& field);

/// `base` colours whatever the field does not. Throws `std::length_error` if `cell` is absurdly small for its size.
Mesh MeshField(const Field& field, float cell, Color base);

} // namespace Content
