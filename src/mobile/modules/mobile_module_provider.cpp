/*
 * Builds the modules of the edition, registers them with the shared provider, and loads the start
 * model on the first frame. The constructor works from the bottom up: the database, the mesh
 * provider, the instance provider on top of both, then the systems modules. Later modules hold
 * references to earlier ones or look them up by interface, so the order of construction and
 * registration matters. OnFirstFrame takes the cap from the memory module and passes it on to the
 * model loader inside the start model.
 */
#include "mobile/modules/mobile_module_provider.h"

#include "anatomy_data/current_content.h"
#include "anatomy_data/modules/anatomy_database_module.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "anatomy_data/modules/selection_module.h"
#include "anatomy_data/modules/subpart_type_module.h"
#include "anatomy_data/modules/system_info_module.h"
#include "mobile/modules/animation_controller_module.h"
#include "mobile/modules/item_state_modules.h"
#include "mobile/modules/memory_management_module.h"
#include "mobile/modules/mobile_model_loader_module.h"
using namespace Engine;

namespace Mobile::Modules {

using Database::DatabaseType;
using Database::SystemType;

MobileModuleProvider::MobileModuleProvider(Setup setup) : _setup(std::move(setup)) {
    auto& content = Service<Database::CurrentContent>();
    auto database = std::make_shared<Database::AnatomyDatabase>(_setup.databaseConfiguration, content.Databases());
    // Has to exist before the instance provider, whose constructor walks the databases to make a
    // node for each system group.
    _anatomyDatabaseModule = std::make_shared<::Modules::AnatomyDatabaseModule>(database);
    // The table is read now, and not in the frame that first shows a bone.
    _anatomyDatabaseModule->GetSubpartDatabase().GetSubparts();

    ::Modules::ModuleProvider& provider = Provider();
    _meshProvider =
        std::make_unique<ObjectSpawner::TypedSpawnableInstanceProvider<::Views::IMeshItemInstanceCollection>>(
            ObjectSpawner::SpawnableDatabase(content.Pack()));
    // Gets its own copy of the settings, so a later change to _setup.settings does not reach it.
    // It keeps a reference to the mesh provider, which must outlive it.
    _instanceProvider = std::make_shared<MobileInstanceProvider>(*_meshProvider, _setup.settings, _materialProvider,
                                                                 *_anatomyDatabaseModule);
    // Every spawnable of a system group is shown, whatever its location.
    _typedSystemsModule = std::make_unique<TypedSystemsModule>(*_instanceProvider, *_anatomyDatabaseModule, false);

    provider.RegisterModule(std::static_pointer_cast<::Modules::AnatomyDatabaseModule>(_anatomyDatabaseModule));
    provider.RegisterModule(std::make_shared<SystemsContainerModule>(_setup.systemsContainer));
    provider.RegisterModule(std::make_shared<::Modules::SystemInfoModule>());
    provider.RegisterModule(_instanceProvider);
    provider.RegisterModule(std::make_shared<::Modules::SelectionModule<Item>>());
    provider.RegisterModule(std::make_shared<HideModule>(provider));
    provider.RegisterModule(std::make_shared<FadeModule>());
    provider.RegisterModule(std::make_shared<IsolateModule>(provider, *_typedSystemsModule));
    provider.RegisterModule(std::make_shared<InverseFadeModule>(provider, *_typedSystemsModule));
    provider.RegisterModule(std::make_shared<SubpartModule>(std::make_unique<::Modules::SubpartTypeModule>()));
    provider.RegisterModule(std::make_shared<ResetModule>(provider));
    auto systems = std::make_shared<SystemsModule>(provider, *_typedSystemsModule);
    // Registered for levels only. The count-limited module below takes the same object and is the
    // one registered for switching systems, so that callers do not get around the cap.
    provider.RegisterModuleAs<::Modules::ILevelModule>(systems);
    provider.RegisterModule(std::make_shared<CountLimitedSystemsModule>(provider, systems));
    // Its constructor looks up the systems module and the system info module and skips a
    // subscription when one is absent, so both have to be registered above this line.
    provider.RegisterModule(std::make_shared<MemoryManagementModule>(provider, _materialProvider));
    provider.RegisterModule(std::make_shared<MobileModelLoaderModule>(provider));
    provider.RegisterModule(std::make_shared<SearchResultModule>(provider));
    // The model parent is the same node that the systems container module shows and hides.
    provider.RegisterModule(std::make_shared<AnimationControllerModule>(
        provider, AnimationControllerModuleSettings{.AnimationModelParent = _setup.animationModelParent,
                                                    .ModelParent = _setup.systemsContainer}));
}

// Defined here, where the included headers make the module types complete, as destroying the
// std::unique_ptr members requires.
MobileModuleProvider::~MobileModuleProvider() = default;

// Each entry in ActiveSystems needs its level in SystemStructureLevels, because the loader reads
// it with at(). The cap is left for OnFirstFrame to fill in.
Models::MobileAnatomyModel MobileModuleProvider::StartModel() {
    return {.ActiveSubpartType = Database::SubpartType::None,
            .ActiveDatabaseType = DatabaseType::Male,
            .ActiveSystems = {SystemType::Skeletal},
            .SystemStructureLevels = {{SystemType::Skeletal, 0}}};
}

// False without a loader, before the first load, while one runs and after one that failed.
bool MobileModuleProvider::ModelLoaded() const {
    const auto loader = Provider().GetModule<Common::Modules::IModelLoaderModule<Models::MobileAnatomyModel>>();
    return loader && loader->ModelLoaded();
}

void MobileModuleProvider::OnFirstFrame() {
    // With networking active, no start model is applied from here.
    if (::Modules::NetworkModuleProviderFactory::NetworkingActive()) return;
    ::Modules::ModuleProvider& provider = Provider();
    Models::MobileAnatomyModel start = StartModel();
    // Filled in before the model is moved into the loader. A device with 2,600 MB gets 4 here, as
    // it is not below 2,500 but below 3,000.
    start.MaxSystemCount = provider.GetModule<IMemoryManagementModule>()->GetMaxSystemCount();
    provider.GetModule<Common::Modules::IModelLoaderModule<Models::MobileAnatomyModel>>()->LoadModel(std::move(start));
}

} // namespace Mobile::Modules
