#pragma once

#include "content/model/body_model.h"

namespace Content {

/// Settles what a body's makers may leave open: systems are put in order, the skeleton stays at level 1, and the
/// pieces of a structure take its systems, location, level, sex and school. Throws `std::invalid_argument` for a
/// structure without a system, or whose parent is missing or is itself.
void Consolidate(BodyModel& body);

} // namespace Content
