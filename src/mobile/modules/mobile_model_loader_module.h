#pragma once

#include "anatomy_data/modules/model_loader_module.h"
#include "mobile/models/mobile_anatomy_model.h"
#include "mobile/modules/mobile_module_interfaces.h"

namespace Mobile::Modules {

/// Applies a snapshot to the modules, in a fixed order: the cap, everything hidden, the database, the systems, their
/// levels, and then the marks of single structures. It never makes one. The module provider owns it.
class MobileModelLoaderModule final : public Engine::Object,
                                      public Common::Modules::IModelLoaderModule<Models::MobileAnatomyModel> {
public:
    using Interfaces = ::Modules::InterfaceList<Common::Modules::IModelLoaderModule<Models::MobileAnatomyModel>>;

    explicit MobileModelLoaderModule(const Common::Modules::IModuleProvider& moduleProvider)
        : _moduleProvider(moduleProvider) {}

    bool ModelLoaded() const override { return _modelLoaded; }
    /// Throws `std::logic_error`: the loader reads no snapshot from the modules.
    Models::MobileAnatomyModel GetModel() const override;
    /// Fails with the error of the step that fails; what came before stays applied, and `ModelLoaded` false.
    Engine::Task<> LoadModel(Models::MobileAnatomyModel model, Engine::CancellationToken token = {}) override;

    /// The view of an item id; none for an id that no database holds, or whose part is not loaded.
    Engine::Ref<Item> ResolveItem(std::optional<std::int32_t> id) const;

private:
    Engine::Task<> Preload();

    const Common::Modules::IModuleProvider& _moduleProvider;
    bool _preloadStarted = false, _modelLoaded = false;
};

} // namespace Mobile::Modules
