#pragma once

#include "anatomy_data/view_settings/anatomy_instance_config.h"
#include "mobile/modules/mobile_module_interfaces.h"

namespace Mobile::Modules {

struct MobileInstanceProviderSettings {
    /// Under which node the system groups of each database hang.
    std::vector<::Presenters::DatabaseTypeSettings> databaseTypeSettings;
    ::Views::AnatomyInstanceConfig anatomyInstanceConfig = ::Views::AnatomyInstanceConfig();
    /// What the group's opaque material draws with; a model file brings only its values and textures.
    const Engine::Shader* opaqueShader = nullptr;
    /// Shared by every view.
    Views::MobileVisualSettings visualSettings;
};

/// The edition's end of the loader chain: it puts a view on each mesh of a part, and hangs the part under a node for
/// its system group. The module provider owns it, the views and the group nodes; the loader chain owns the parts.
class MobileInstanceProvider final : public Engine::Object, public IInstanceProviderModule {
public:
    using Interfaces = ::Modules::InterfaceList<IInstanceProviderModule>;
    using MeshProvider = ObjectSpawner::ITypedInstanceProvider<::Views::IMeshItemInstanceCollection>;

    MobileInstanceProvider(MeshProvider& instanceProvider, MobileInstanceProviderSettings settings,
                           Utilities::IMaterialProvider& materialProvider,
                           const Database::IAnatomyDatabase& anatomyDatabase);

    Engine::Task<Engine::Ref<Collection>> RequestInstance(std::string id) override;
    Engine::Task<std::vector<Engine::Ref<Collection>>> RequestInstances(ObjectSpawner::SpawnableIds ids) override;
    Engine::Ref<Collection> GetInstance(const std::string& id) override;
    std::vector<Engine::Ref<Collection>> GetInstances(const ObjectSpawner::SpawnableIds& ids) override;
    Engine::Task<> PreloadInstances(ObjectSpawner::SpawnableIds ids) override;
    void ReleaseInstances(const ObjectSpawner::SpawnableIds& ids) override;

private:
    using Meshes = Engine::Ref<::Views::IMeshItemInstanceCollection>;

    Engine::Ref<Collection> CollectionOf(const Meshes& meshes);
    std::unique_ptr<Collection> CreateCollection(const Meshes& meshes);
    std::shared_ptr<Engine::Material> GroupMaterial(const std::string& groupId,
                                                    const std::shared_ptr<Engine::Material>& source);

    MeshProvider& _instanceProvider;
    MobileInstanceProviderSettings _settings;
    Utilities::IMaterialProvider& _materialProvider;
    const Database::IAnatomyDatabase& _anatomyDatabase;
    std::unordered_map<std::string, Engine::Ref<Engine::Node>> _spawnableParents;
    std::unordered_map<std::string, std::unique_ptr<Collection>> _instanceCache;
};

} // namespace Mobile::Modules
