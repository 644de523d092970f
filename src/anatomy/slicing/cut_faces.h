#pragma once

#include "engine/scene/node.h"
#include "engine/tasks/task.h"

#include <unordered_set>

namespace VR::Views {
class InteractiveAnatomyItemInstance;
}

/// Closes the cut of each structure with a flat face. The `SliceHandler` owns it.
///
/// The slice shader fills a cut by showing the structure's inside, which costs nothing while the plane moves, but lets
/// whatever reaches into the structure show through. Once the plane rests, these faces cover that.
class CutFaces final : public Engine::Object {
public:
    using Item = Engine::Ref<VR::Views::InteractiveAnatomyItemInstance>;

    /// Works them out on a worker, and hands them to the items over the next frames. A later call ends an earlier one.
    Engine::Task<> Build(std::vector<Item> items, Engine::Plane plane);
    void Clear();

private:
    std::unordered_set<Item> _closed;
    std::uint64_t _generation = 0;
};
