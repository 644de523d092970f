#pragma once

#include "engine/core/files.h"
#include "engine/tasks/task.h"

namespace Engine {
class World;
}

/// The product as the programs see it.
namespace Scenes {

struct StartOptions {
    Engine::Path content;  ///< The content pack's folder.
    std::string scene;     ///< If empty, the product's first scene.
    bool observer = false; ///< Watches rooms, from the observer's list.
};

/// Registers every scene, and has the first one loaded in the next frame. Throws if there is no such scene; the
/// task fails if it cannot be built.
Engine::Task<> Start(Engine::World& world, const StartOptions& options);

} // namespace Scenes
