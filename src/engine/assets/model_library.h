#pragma once

#include "engine/assets/model.h"
#include "engine/tasks/task.h"

#include <functional>
#include <map>

namespace Engine {

/// Loads models on workers and keeps them by key until they are released. Nothing is counted: one release lets go of a
/// model, whoever asked for it. Own one, or share the world's: `Service<ModelLibrary>()`.
class ModelLibrary {
public:
    using ModelTask = Task<std::shared_ptr<const Model>>;
    /// Runs on workers, for several meshes at once: `BuildCollisionTree`, for a model that will be pointed at.
    using MeshHook = std::function<void(const Mesh&)>;

    /// A key that is loading or loaded shares that load, and so does another key for the same file. The task fails with
    /// a `FileError`; asking again tries again.
    ModelTask Load(const std::string& key, Path file, MeshHook prepareMesh = {});
    /// False if the key is not held. A load under way still completes for those who wait for it.
    bool Release(const std::string& key) { return _loads.erase(key) > 0; }
    std::size_t Count() const { return _loads.size(); }

private:
    struct Held {
        Path file;
        ModelTask model;
    };
    std::map<std::string, Held> _loads;
};

} // namespace Engine
