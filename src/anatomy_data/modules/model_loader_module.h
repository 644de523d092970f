#pragma once

#include "anatomy_data/modules/module_provider.h"
#include "engine/tasks/task.h"

namespace Common::Modules {

/// Reads the state of a scene's modules into one record, and applies such a record.
template <class Model>
class IModelLoaderModule : public virtual ::Modules::IModule {
public:
    virtual Model GetModel() const = 0;
    virtual Engine::Task<> LoadModel(Model model, Engine::CancellationToken token = {}) = 0;
    /// False during a load, and after a failed one.
    virtual bool ModelLoaded() const = 0;
};

} // namespace Common::Modules
