#pragma once

#include "anatomy_data/database/anatomy_database.h"
#include "anatomy_data/modules/systems_module.h"
#include "anatomy_data/spawning/typed_spawnable_instance_provider.h"
#include "mobile/models/mobile_anatomy_model.h"
#include "mobile/modules/mobile_instance_provider.h"
#include "mobile/modules/systems_modules.h"

namespace Mobile::Modules {

/// Builds the phone and tablet edition's modules into the single player's provider as it is made, and shows the
/// male skeleton on its first frame, unless a room is on, whose model comes instead. Everything else reaches the
/// anatomy only through those modules.
class MobileModuleProvider final : public Engine::Component {
public:
    struct Setup {
        MobileInstanceProviderSettings settings;
        Database::AnatomyDatabaseConfiguration databaseConfiguration{
            .DatabaseTypes = {Database::DatabaseType::Male, Database::DatabaseType::Female,
                              Database::DatabaseType::Microanatomy}};
        Engine::Ref<::Modules::ModuleProviderBehaviour> singlePlayerModuleProvider;
        /// Holds every system.
        Engine::Ref<Engine::Node> systemsContainer;
        /// Where an animation's model goes.
        Engine::Ref<Engine::Node> animationModelParent;
    };
    /// What the edition shows when it starts alone: the male skeleton at every level, without regions. The cap is the
    /// device's.
    static Models::MobileAnatomyModel StartModel();
    explicit MobileModuleProvider(Setup setup);
    ~MobileModuleProvider() override;

    ::Modules::ModuleProvider& Provider() const { return _setup.singlePlayerModuleProvider->ModuleProvider(); }
    /// True once the start model is shown.
    bool ModelLoaded() const;

private:
    using TypedSystemsModule = ::Modules::SystemsModule<Collection>;

    void OnFirstFrame() override;

    Setup _setup;
    std::shared_ptr<::Modules::IAnatomyDatabaseModule> _anatomyDatabaseModule;
    Utilities::MaterialProvider _materialProvider{"Mobile/Transparent"};
    std::unique_ptr<ObjectSpawner::TypedSpawnableInstanceProvider<::Views::IMeshItemInstanceCollection>> _meshProvider;
    std::shared_ptr<MobileInstanceProvider> _instanceProvider;
    std::unique_ptr<TypedSystemsModule> _typedSystemsModule;
};

} // namespace Mobile::Modules
