#pragma once

namespace Engine {
class Scene;
}

namespace Scenes {

/// A few shapes on a floor, which need no content: enough to tell that a device shows a picture and tracks the head.
void BuildDevelopmentScene(Engine::Scene& scene);

} // namespace Scenes
