/*
 * Hands out one shared task per model file, so repeated requests cost a single read. `Load` looks
 * first by key, then by file, and only then starts a worker that reads the model and prepares its
 * meshes.
 */
#include "engine/assets/model_library.h"

#include "engine/core/workers.h"
#include "engine/tasks/waits.h"

#include <algorithm>
#include <set>

namespace Engine {
namespace {

void PrepareMeshes(const Model& model, const ModelLibrary::MeshHook& prepare) {
    // Parts may share a mesh; the set makes sure that it is prepared once and not by two workers
    // at the same time.
    std::set<const Mesh*> distinct;
    for (const Model::Part& part : model.parts)
        if (part.mesh) distinct.insert(part.mesh.get());
    const std::vector<const Mesh*> meshes(distinct.begin(), distinct.end());
    ParallelFor(meshes.size(), [&](std::size_t index) { prepare(*meshes[index]); });
}

} // namespace

ModelLibrary::ModelTask ModelLibrary::Load(const std::string& key, Path file, MeshHook prepareMesh) {
    if (const auto known = _loads.find(key); known != _loads.end() && !known->second.model.IsFaulted())
        return known->second.model;
    // A twin keeps its first hook: `prepareMesh` is ignored when a load is shared.
    const auto twin = std::ranges::find_if(
        _loads, [&](const auto& load) { return load.second.file == file && !load.second.model.IsFaulted(); });
    const ModelTask model =
        twin != _loads.end() ? twin->second.model : RunOnWorker([file, prepareMesh = std::move(prepareMesh)] {
            auto model = std::make_shared<const Model>(ReadModel(file));
            if (prepareMesh) PrepareMeshes(*model, prepareMesh);
            return model;
        });
    // Also replaces a failed load under this key.
    _loads.insert_or_assign(key, Held{std::move(file), model});
    return model;
}

} // namespace Engine
