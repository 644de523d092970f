#pragma once

#include "engine/scene/component.h"

namespace Engine::Net {

/// Marks its node as a place where a new player may stand. See `Manager::NextStartPosition`.
class StartPosition final : public Component {};

} // namespace Engine::Net
