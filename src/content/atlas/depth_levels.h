#pragma once

#include "content/model/body_model.h"

namespace Content {

/// Gives the structures of a system their levels as a dissection would: level 1 is what can be seen from outside,
/// level 2 what can be seen once that is gone, and the last level takes the rest. The bones stay in throughout.
/// Left and right get the same level. Only structures at level 0 are measured; the others keep theirs.
void AssignDepthLevels(BodyModel& body, SystemType system, int levelCount);

} // namespace Content
