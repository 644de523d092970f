#pragma once

#include "engine/scene/node.h"

namespace Scenes {

inline constexpr const char* ProductName = "Osmira";
/// The Material icon that stands for the product.
inline constexpr const char* ProductIcon = "accessibility_new";

/// The product's icon on a disc, for a row or column.
Engine::Node& AddEmblem(Engine::Node& parent, float size);

} // namespace Scenes
