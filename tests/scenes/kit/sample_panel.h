#pragma once

#include "engine/engine.h"

namespace Testing {

/// A panel with one of everything in the kit, and its keyboard below.
void BuildSamplePanel(Engine::Node& root);

} // namespace Testing
