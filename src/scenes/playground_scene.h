#pragma once

namespace Engine {
class Scene;
}

namespace Scenes {

/// A place to try input out, which needs no content: a floor, a ramp, a wall, things to grab, a wand and a panel.
/// U, or B on the right controller, undoes.
void BuildPlaygroundScene(Engine::Scene& scene);

} // namespace Scenes
