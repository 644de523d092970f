#pragma once

#include "content/model/body_model.h"
#include "content/shapes/body_table.h"

namespace Content {

/// Meshes the table's structures and adds them to the body, in the pack's frame. assets/body/README.md lists the
/// attributes; one that is unknown or makes no sense throws a `TableError`.
void AddStructures(BodyModel& body, const BodyTable& table);

} // namespace Content
