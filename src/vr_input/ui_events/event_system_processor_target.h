#pragma once

#include "engine/scene/component.h"

namespace EventSystemHelpers {

/// Marks the collider on its node as the surface of a canvas, which a controller's ray then works like a mouse.
class EventSystemProcessorTarget final : public Engine::Component {};

} // namespace EventSystemHelpers
