#pragma once

#include "engine/app/application.h"

/// How `osmira` and `osmira-drive` both get from their options to the running product.
namespace Launch {

struct Options {
    Engine::Device::Setup device;
    Engine::Path dataFolder; ///< If empty, the user's own.
    Engine::Path content;    ///< If empty, the atlas pack, or else the built-in one.
    std::string scene;       ///< If empty, the product's first.
    bool development = false;
    bool locations = false; ///< Shows the body one region at a time.
    /// Runs before the product starts, so that a test or a benchmark can register a scene of its own.
    std::function<void(Engine::World&)> prepare;
};

Engine::Path ContentFolder(const Options& options);

/// The application, with its first scene loaded. Throws with one line that says what to do.
std::unique_ptr<Engine::Application> Start(const Options& options);

} // namespace Launch
