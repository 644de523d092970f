#pragma once

#include "engine/scene/node.h"

namespace Engine {
class Material;
}

/// The places that the body stands in. Each has its floor at y = 0 and is clear for some metres around the origin, and
/// plainest towards -z, which is behind the body as the user first sees it.
namespace Scenes {

/// A calm, round operating theatre.
void BuildOperatingTheatre(Engine::Node& root);
std::shared_ptr<Engine::Material> OperatingTheatreSky();

/// A platform under the stars.
void BuildStarPlatform(Engine::Node& root);
std::shared_ptr<Engine::Material> StarSky();

} // namespace Scenes
