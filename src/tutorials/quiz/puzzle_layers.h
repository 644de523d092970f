#pragma once

#include "engine/scene/node.h"

namespace Testing {

// The two layers of the puzzle, which the engine leaves free. The pointer reaches both; only a piece enters a target.
inline constexpr Engine::Layer PieceLayer = Engine::Layer(12);
inline constexpr Engine::Layer TargetLayer = Engine::Layer(13);
/// Of a piece in the hand, which the pointer looks through to the target.
inline constexpr Engine::Layer HeldPieceLayer = Engine::Layer::IgnoreRaycast;

} // namespace Testing
