#pragma once

#include "engine/scene/node.h"

namespace Testing {

/// A panel with one of everything in the kit, and its keyboard below.
void BuildSamplePanel(Engine::Node& root);

} // namespace Testing
